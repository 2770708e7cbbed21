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
    static HttpClient::Response Get(const HttpClient::Limits& limits, const std::string& url,
                                    const std::atomic<bool>* cancel);
};

}  // namespace blendrix
