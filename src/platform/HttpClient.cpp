#include "platform/HttpClient.h"

#include <mutex>

#include "platform/PlatformModule.h"

// In the platform module; linked straight in where there is no module (then these are set).
extern "C" __attribute__((weak)) void blendrix_HttpGlobalInit();
extern "C" __attribute__((weak)) void blendrix_HttpGet(const blendrix::HttpClient::Limits& limits,
                                                       const std::string& url,
                                                       const std::atomic<bool>* cancel,
                                                       blendrix::HttpClient::Response& response);

namespace blendrix {

namespace {
using GlobalInitEntry = void (*)();
using GetEntry = void (*)(const HttpClient::Limits&, const std::string&, const std::atomic<bool>*,
                          HttpClient::Response&);

GlobalInitEntry GlobalInitFunction() {
    if (&blendrix_HttpGlobalInit != nullptr)
        return &blendrix_HttpGlobalInit;
    return reinterpret_cast<GlobalInitEntry>(PlatformModule::Entry("blendrix_HttpGlobalInit"));
}

GetEntry GetFunction() {
    if (&blendrix_HttpGet != nullptr)
        return &blendrix_HttpGet;
    return reinterpret_cast<GetEntry>(PlatformModule::Entry("blendrix_HttpGet"));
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
    Response response;
    GetEntry get = GetFunction();
    if (get == nullptr) {
        response.error = "no network library (" + PlatformModule::LastError() + ")";
        return response;
    }
    get(limits, url, cancel, response);
    return response;
}

}  // namespace blendrix
