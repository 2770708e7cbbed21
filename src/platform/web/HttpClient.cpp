// The browser build's HttpClient: the browser's own fetch, through emscripten's Fetch API,
// synchronous on the calling worker thread. The browser checks certificates and follows
// redirects itself; an answer another origin does not allow (CORS) arrives as no answer
// at all, which callers take as no network.
#include "platform/HttpClient.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <cstring>
#include <memory>
#include <vector>

namespace blendrix {

namespace {
struct FetchCloser {
    void operator()(emscripten_fetch_t* fetch) const { emscripten_fetch_close(fetch); }
};

// Node (the golden runs) has no XMLHttpRequest, which the Fetch API is built on.
// clang-format off
EM_JS(int, CanFetch, (), { return typeof XMLHttpRequest !== "undefined" ? 1 : 0; });
// clang-format on

bool HttpOrHttps(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}
}  // namespace

HttpClient::HttpClient() : HttpClient(Limits{}) {}

HttpClient::HttpClient(Limits limits) : limits(limits) {}

void HttpClient::GlobalInit() {}

HttpClient::Response HttpClient::Get(const std::string& url,
                                     const std::atomic<bool>* cancel) const {
    Request request;
    request.url = url;
    Response response = Send(request, cancel);
    if (response.outcome != Outcome::Ok)
        response.body.clear();
    return response;
}

HttpClient::Response HttpClient::Send(const Request& request,
                                      const std::atomic<bool>* cancel) const {
    Response response;
    if (!HttpOrHttps(request.url)) {
        response.error = "only http and https addresses are fetched";
        return response;
    }
    if (request.method.empty() ||
        request.method.size() >= sizeof(emscripten_fetch_attr_t::requestMethod)) {
        response.error = "no such method";
        return response;
    }
    // A synchronous fetch would stall the page; the browser allows it only in a worker.
    if (emscripten_is_main_browser_thread()) {
        response.error = "a fetch cannot wait on the page's main thread";
        return response;
    }
    if (CanFetch() == 0) {
        response.error = "no network in this build";
        return response;
    }
    if (cancel != nullptr && cancel->load()) {
        response.outcome = Outcome::Cancelled;
        response.error = "cancelled";
        return response;
    }
    // "Name: value" lines become the fetch's name, value list, ended by a null.
    std::vector<std::string> parts;
    for (const std::string& header : request.headers) {
        const std::size_t colon = header.find(':');
        if (colon == std::string::npos)
            continue;
        const std::size_t value = header.find_first_not_of(' ', colon + 1);
        parts.push_back(header.substr(0, colon));
        parts.push_back(value == std::string::npos ? std::string() : header.substr(value));
    }
    std::vector<const char*> headers;
    for (const std::string& part : parts)
        headers.push_back(part.c_str());
    headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, request.method.c_str());
    attr.attributes =
        EMSCRIPTEN_FETCH_LOAD_TO_MEMORY | EMSCRIPTEN_FETCH_SYNCHRONOUS | EMSCRIPTEN_FETCH_REPLACE;
    attr.requestHeaders = headers.data();
    if (!request.body.empty()) {
        attr.requestData = request.body.data();
        attr.requestDataSize = request.body.size();
    }
    // The browser does not tell connecting from downloading: the whole limit holds.
    attr.timeoutMSecs = static_cast<unsigned long>(limits.totalTimeoutMs);
    std::unique_ptr<emscripten_fetch_t, FetchCloser> fetch(
        emscripten_fetch(&attr, request.url.c_str()));
    if (!fetch) {
        response.error = "cannot start a transfer";
        return response;
    }
    if (cancel != nullptr && cancel->load()) {
        response.outcome = Outcome::Cancelled;
        response.error = "cancelled";
        return response;
    }
    response.status = fetch->status;
    if (fetch->status == 0) {
        response.error = "no answer (offline, refused by the browser, or timed out)";
        return response;
    }
    if (fetch->numBytes > limits.maxBodyBytes) {
        response.error = "body larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
        return response;
    }
    // A non-2xx answer keeps its body: the service's error text.
    response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    if (fetch->status < 200 || fetch->status > 299) {
        response.error = "HTTP status " + std::to_string(fetch->status);
        return response;
    }
    response.outcome = Outcome::Ok;
    return response;
}

}  // namespace blendrix
