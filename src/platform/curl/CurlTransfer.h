#pragma once

#include <atomic>
#include <string>

#include "platform/HttpClient.h"

namespace blendrix {

// HttpClient's transfers through libcurl. Lives in the platform module (PlatformModule),
// so a run that fetches nothing never loads libcurl and the libraries behind it.
class CurlTransfer {
public:
    static void GlobalInit();
    // HttpClient::Send's transfer; a non-2xx answer keeps its body within the limit.
    static HttpClient::Response Send(const HttpClient::Limits& limits,
                                     const HttpClient::Request& request,
                                     const std::atomic<bool>* cancel);
};

}  // namespace blendrix
