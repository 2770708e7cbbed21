#pragma once

#include <string>

namespace blendrix {

// Where the game services run (blendrix-server), from --services or $BLENDRIX_SERVICES.
// Empty `url`: the game keeps to its local drivers.
struct ServicesSettings {
    static constexpr const char* ENV_VARIABLE = "BLENDRIX_SERVICES";
    static constexpr const char* NAME_VARIABLE = "BLENDRIX_PLAYER_NAME";

    std::string url;         // "http(s)://host:port", no trailing slash
    std::string playerName;  // shown on the boards: $BLENDRIX_PLAYER_NAME, else the login name

    // The command-line value if given, else the environment's. An address that is not
    // http(s) is logged and ignored.
    static ServicesSettings Resolve(const std::string& optionValue);
    // False for a text that is no http(s) address.
    static bool Normalize(std::string& url);
};

}  // namespace blendrix
