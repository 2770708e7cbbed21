#pragma once

#include <string>
#include <vector>

#include "ServiceSettings.h"

namespace blendrix::server {

// blendrix-server [serve] [options] | config set KEY VALUE | config unset KEY | config list
struct ServerCommand {
    enum class Kind { Serve, ConfigSet, ConfigUnset, ConfigList, Help };
    Kind kind = Kind::Serve;
    std::vector<std::string> words;  // KEY [VALUE] of a config command
    ServiceSettings settings;
};

// False with `error` set when the line cannot be understood. Reads the operator token and
// the Redis password from their files or environment variables.
bool ParseServerCommand(const std::vector<std::string>& args, ServerCommand& out,
                        std::string& error);
std::string ServerUsage();

}  // namespace blendrix::server
