#pragma once

#include <string>

namespace engine {

// The platform's per-user folder for the game's data, made if missing; empty when
// the platform has none.
std::string DefaultDataDir();

}  // namespace engine
