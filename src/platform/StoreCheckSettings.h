#pragma once

#include <cstddef>
#include <string>

namespace blendrix {

// Where the launch-time version check asks, and which version this build is. The defaults
// are built in; BLENDRIX_STORE_HOST replaces the store's address (http or https only).
struct StoreCheckSettings {
    static constexpr const char* HOST_VARIABLE = "BLENDRIX_STORE_HOST";

    std::string storeHost = "https://play.google.com";
    std::string packageId = "com.blendrix.game";  // the Android store's identifier
    std::string bundleId = "com.blendrix.game";   // the iOS store's identifier
    std::string appVersion = "1.0.0";
    // A store page is large; anything past this is not a store page.
    std::size_t maxPageBytes = 4 * 1024 * 1024;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 10000;

    // The app-details page: host + "/store/apps/details?id=<package>&hl=en"; empty when
    // the host is not an http(s) address.
    std::string DetailsUrl() const;
    // The iOS lookup service: host + "/lookup?bundleId=<bundle>"; empty as above.
    std::string LookupUrl() const;

    static StoreCheckSettings FromEnvironment();
    // "http://" or "https://" (any case), then a host, no spaces or control characters.
    static bool AcceptableHost(const std::string& host);
};

}  // namespace blendrix
