#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {

// The sound files of a folder: every .wav and .ogg, as (asset name, path), sorted by name.
// A missing folder is logged and lists nothing.
class AudioFolder {
public:
    static std::vector<std::pair<std::string, std::string>> List(const std::string& folder);
};

}  // namespace engine
