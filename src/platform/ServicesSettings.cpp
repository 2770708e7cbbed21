/*
 * Settles the services address and the player name from the command line and the environment,
 * letting an address through only after Normalize has accepted and trimmed it.
 */
#include "platform/ServicesSettings.h"

#include <cstdlib>

#include "engine/Log.h"
#include "platform/LeaderboardSettings.h"

namespace blendrix {

bool ServicesSettings::Normalize(std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos)
        return false;
    std::string lower = url.substr(0, scheme);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    if ((lower != "http" && lower != "https") || url.size() == scheme + 3)
        return false;
    for (char c : url) {
        // Without the unsigned cast, bytes above 127 would be negative where char is signed, and
        // be refused as control characters.
        if (static_cast<unsigned char>(c) <= ' ' || c == '?' || c == '#')
            return false;
    }
    while (url.size() > scheme + 3 && url.back() == '/')
        url.pop_back();
    return true;
}

ServicesSettings ServicesSettings::Resolve(const std::string& optionValue) {
    ServicesSettings settings;
    std::string text = optionValue;
    // The environment is asked only when no option was given; a bad option does not fall back to
    // it.
    if (text.empty()) {
        if (const char* env = std::getenv(ENV_VARIABLE))
            text = env;
    }
    if (!text.empty()) {
        if (Normalize(text))
            settings.url = text;
        else
            engine::Log::Warning("Game services: '" + text +
                                 "' is no http(s) address; the local services stay");
    }
    const char* name = std::getenv(NAME_VARIABLE);
    // A variable that is set but empty counts as unset.
    settings.playerName = name != nullptr && *name != '\0' ? std::string(name)
                                                           : LeaderboardSettings::LocalPlayerName();
    return settings;
}

}  // namespace blendrix
