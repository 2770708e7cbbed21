#pragma once

#include <nlohmann/json.hpp>

namespace blendrix {

// What `dump` prints: the run as a player and a test see it, one JSON object.
nlohmann::ordered_json DumpGame();

}  // namespace blendrix
