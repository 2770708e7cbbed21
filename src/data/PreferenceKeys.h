#pragma once

#include <climits>
#include <optional>
#include <string>

namespace blendrix {

// The type each preference key of the game holds, and the range of the numbers that are
// counts (diamonds, best scores, counters): the game reads a stored number outside it as
// the nearest end (a hand-edited diamond of -5 as 0), and tools that write the store from
// outside (the prefs command) learn the type a value must have, or it would read as the
// default. Flags and the mode have no range: their readers test for one value.
class PreferenceKeys {
public:
    enum class Type { Int, Text };
    struct Range {
        int min = 0;
        int max = INT_MAX;
    };
    // Nothing for a key the game does not know.
    static std::optional<Type> TypeOf(const std::string& key);
    // Nothing for a key whose every whole number means something.
    static std::optional<Range> RangeOf(const std::string& key);
};

}  // namespace blendrix
