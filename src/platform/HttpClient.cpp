/*
 * Runs one blocking HTTP transfer per call on libcurl, with limits on time, redirects and body
 * size. Send sets up fresh handles, drives them in a loop that also watches the cancel flag, and
 * turns the result into a Response. Get is a thin layer over it that keeps the body only on
 * success. Transfers share no handles; only the library's global set-up is common to all clients.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace blendrix {

namespace {

// How often a waiting transfer looks at its cancel flag.
constexpr int kCancelCheckMs = 20;

// What OnData fills during a transfer. tooLarge lets Send tell its own size stop from other write
// errors.
struct Body {
    std::string text;
    std::size_t limit = 0;
    bool tooLarge = false;
};

size_t OnData(char* data, size_t size, size_t count, void* user) {
    auto* body = static_cast<Body*>(user);
    const size_t bytes = size * count;
    // Compared by subtraction, which cannot wrap because the text never grows past the limit. With
    // a limit of 100 and 90 bytes held, 10 more fit and 11 stop the transfer.
    if (bytes > body->limit - body->text.size()) {
        body->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    body->text.append(data, bytes);
    return bytes;
}

// These deleters let Send return from any point without leaking a handle or the header list.
struct EasyDeleter {
    void operator()(CURL* h) const { curl_easy_cleanup(h); }
};
struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};
struct ListDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// Keeps the easy handle attached to the multi handle for the scope.
class Attached {
public:
    Attached(CURLM* multi, CURL* easy) : multi(multi), easy(easy) {
        ok = curl_multi_add_handle(multi, easy) == CURLM_OK;
    }
    ~Attached() {
        if (ok)
            curl_multi_remove_handle(multi, easy);
    }
    Attached(const Attached&) = delete;
    Attached& operator=(const Attached&) = delete;
    bool ok = false;

private:
    CURLM* multi;
    CURL* easy;
};

}  // namespace

HttpClient::HttpClient() : HttpClient(Limits{}) {}

HttpClient::HttpClient(Limits limits) : limits(limits) {
    GlobalInit();
}

void HttpClient::GlobalInit() {
    static std::once_flag once;
    // Clients may be built on several threads, so the set-up runs once and later callers wait
    // until it is done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

HttpClient::Response HttpClient::Get(const std::string& url,
                                     const std::atomic<bool>* cancel) const {
    Request request;
    request.url = url;
    Response response = Send(request, cancel);
    if (response.outcome == Outcome::Ok)
        return response;
    // Send keeps the body of an error status such as 404; here it is dropped, while status and
    // error text stay.
    response.body.clear();
    return response;
}

HttpClient::Response HttpClient::Send(const Request& request,
                                      const std::atomic<bool>* cancel) const {
    const std::string& url = request.url;
    Response response;
    std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        response.error = "cannot start a transfer";
        return response;
    }
    Body body;
    body.limit = limits.maxBodyBytes;
    char errorText[CURL_ERROR_SIZE] = {};

    CURL* h = easy.get();
    curl_easy_setopt(h, CURLOPT_URL, url.c_str());
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    // Holds redirects to the same two schemes, so a server cannot send the transfer on to a file:
    // address.
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 makes libcurl check that the certificate names the host asked for.
    curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, limits.totalTimeoutMs);
    // Signals cannot reach a worker thread safely; timeouts work without them.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // Stops early when the server announces too large a size; OnData enforces the same limit when
    // no size is announced.
    curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, OnData);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const std::string& header : request.headers) {
        curl_slist* grown = curl_slist_append(headers.get(), header.c_str());
        if (grown == nullptr) {
            response.error = "cannot start a transfer";
            return response;
        }
        // The append returns the head of the same list, so ownership is let go first; a plain
        // reset could free the nodes still in use. On a failed append, `headers` still owns the
        // old list and frees it.
        headers.release();
        headers.reset(grown);
    }
    if (headers)
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (request.method == "POST") {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // libcurl does not copy these bytes, so the request must outlive the transfer. The
        // explicit size below lets a body contain zero bytes.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    } else if (request.method != "GET") {
        curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }

    // Declared after the handles and the header list, so it is destroyed first: the easy handle is
    // detached before anything it uses is freed.
    Attached attached(multi.get(), h);
    if (!attached.ok) {
        response.error = "cannot start a transfer";
        return response;
    }
    // The multi loop, unlike curl_easy_perform, lets a cancel end a silent wait quickly.
    int running = 1;
    while (running > 0) {
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK)
            break;
        // Checked before the cancel flag, so a transfer that has just finished is reported by its
        // result and not as cancelled.
        if (running == 0)
            break;
        if (cancel != nullptr && cancel->load()) {
            response.outcome = Outcome::Cancelled;
            response.error = "cancelled";
            return response;
        }
        if (curl_multi_poll(multi.get(), nullptr, 0, kCancelCheckMs, nullptr) != CURLM_OK)
            break;
    }
    // If the loop broke off on an error, no finished message may arrive; starting from a failure
    // code keeps that from passing as success.
    CURLcode code = CURLE_FAILED_INIT;
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi.get(), &left)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == h)
            code = message->data.result;
    }
    // Read before the failure check, so a failed transfer still reports a status if one arrived;
    // it is 0 when none did.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    if (code != CURLE_OK) {
        // Either size check can end the transfer: OnData through its flag, libcurl's own through
        // the error code.
        if (body.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            response.error = "body larger than " + std::to_string(limits.maxBodyBytes) + " bytes";
        else
            response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        return response;
    }
    // Any 2xx counts as success. For the rest the body is still passed on, as it may explain the
    // error.
    if (response.status < 200 || response.status > 299) {
        response.error = "HTTP status " + std::to_string(response.status);
        response.body = std::move(body.text);
        return response;
    }
    response.outcome = Outcome::Ok;
    response.body = std::move(body.text);
    return response;
}

}  // namespace blendrix
