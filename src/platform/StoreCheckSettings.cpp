/*
 * Builds the two store addresses the version check can ask, from a host that the environment may
 * replace. FromEnvironment starts from the built-in values and takes the override only if
 * AcceptableHost agrees. Both URL builders repeat that test, because the host is a public field
 * that can be set without it, and answer an empty string when it fails.
 */
#include "platform/StoreCheckSettings.h"

#include <cctype>
#include <cstdlib>

#include "engine/Log.h"
#include "platform/LinkSettings.h"
#include "platform/PercentEncoding.h"

namespace blendrix {

namespace {
bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be passed in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i])
            return false;
    }
    return true;
}

std::string WithoutTrailingSlash(std::string host) {
    while (!host.empty() && host.back() == '/')
        host.pop_back();
    return host;
}
}  // namespace

bool StoreCheckSettings::AcceptableHost(const std::string& host) {
    if (!LinkSettings::AcceptableUrl(host))
        return false;
    const size_t schemeLength = StartsWithNoCase(host, "https://")  ? 8
                                : StartsWithNoCase(host, "http://") ? 7
                                                                    : 0;
    if (schemeLength == 0 || host.size() == schemeLength)
        return false;
    // The path and query are ours to add.
    return host.find_first_of("?#", schemeLength) == std::string::npos;
}

std::string StoreCheckSettings::DetailsUrl() const {
    if (!AcceptableHost(storeHost))
        return {};
    // The path begins with its own slash, so those ending the host go first.
    return WithoutTrailingSlash(storeHost) +
           "/store/apps/details?id=" + PercentEncoding::Encode(packageId) + "&hl=en";
}

std::string StoreCheckSettings::LookupUrl() const {
    if (!AcceptableHost(storeHost))
        return {};
    return WithoutTrailingSlash(storeHost) +
           "/lookup?bundleId=" + PercentEncoding::Encode(bundleId);
}

StoreCheckSettings StoreCheckSettings::FromEnvironment() {
    StoreCheckSettings settings;
    settings.appVersion = LinkSettings{}.version;
    if (const char* host = std::getenv(HOST_VARIABLE); host != nullptr && *host != '\0') {
        if (AcceptableHost(host)) {
            settings.storeHost = host;
        } else {
            engine::Log::Warning(
                std::string(HOST_VARIABLE)
                    .append(" is not an http(s) address; the built-in store stays"));
        }
    }
    return settings;
}

}  // namespace blendrix
