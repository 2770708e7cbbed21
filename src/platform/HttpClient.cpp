#include "platform/HttpClient.h"

#include <mutex>

#include "platform/PlatformModule.h"

// In the platform module; linked straight in where there is no module (then these are set).
extern "C" __attribute__((weak)) void blendrix_HttpGlobalInit();
extern "C" __attribute__((weak)) void blendrix_HttpSend(
    const blendrix::HttpClient::Limits& limits, const blendrix::HttpClient::Request& request,
    const std::atomic<bool>* cancel, blendrix::HttpClient::Response& response);

namespace blendrix {

namespace {
using GlobalInitEntry = void (*)();
using SendEntry = void (*)(const HttpClient::Limits&, const HttpClient::Request&,
                           const std::atomic<bool>*, HttpClient::Response&);

GlobalInitEntry GlobalInitFunction() {
    if (&blendrix_HttpGlobalInit != nullptr)
        return &blendrix_HttpGlobalInit;
    return reinterpret_cast<GlobalInitEntry>(PlatformModule::Entry("blendrix_HttpGlobalInit"));
}

SendEntry SendFunction() {
    if (&blendrix_HttpSend != nullptr)
        return &blendrix_HttpSend;
    return reinterpret_cast<SendEntry>(PlatformModule::Entry("blendrix_HttpSend"));
}
}  // namespace

HttpClient::HttpClient() : HttpClient(Limits{}) {}

HttpClient::HttpClient(Limits limits) : limits(limits) {
    GlobalInit();
}

void HttpClient::GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (GlobalInitEntry init = GlobalInitFunction())
            init();
    });
}

HttpClient::Response HttpClient::Get(const std::string& url,
                                     const std::atomic<bool>* cancel) const {
    Request request;
    request.url = url;
    Response response = Send(request, cancel);
    if (response.outcome == Outcome::Ok)
        return response;
    response.body.clear();
    return response;
}

HttpClient::Response HttpClient::Send(const Request& request,
                                      const std::atomic<bool>* cancel) const {
    Response response;
    SendEntry send = SendFunction();
    if (send == nullptr) {
        response.error = "no network library (" + PlatformModule::LastError() + ")";
        return response;
    }
    send(limits, request, cancel, response);
    return response;
}

}  // namespace blendrix
