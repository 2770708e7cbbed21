#pragma once

namespace blendrix {

// Stored as an int: 0 Classic, anything else Time.
enum class Gamemode { Classic = 0, Time = 1 };

inline const char* GamemodeName(Gamemode mode) {
    return mode == Gamemode::Classic ? "Classic" : "Time";
}

}  // namespace blendrix
