#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace blendrix {

// Counters the player can push (score, diamonds, rainbow and match counts) stop at the
// top of int instead of wrapping: a wrapped counter would be written back negative.
class Saturating {
public:
    static constexpr int Add(int value, int64_t amount) {
        return Clamp(static_cast<int64_t>(value) + amount);
    }
    // What a stored counter may hold: never below zero.
    static constexpr int AddNonNegative(int value, int64_t amount) {
        return std::max(0, Add(value, amount));
    }
    static constexpr int Clamp(int64_t value) {
        return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    }
};

}  // namespace blendrix
