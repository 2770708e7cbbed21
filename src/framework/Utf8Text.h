#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace blendrix {

// Text from outside (a player's name) made safe to lay out: cut to a number of code
// points, never inside a UTF-8 sequence.
class Utf8Text {
public:
    static constexpr const char* REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD
    static constexpr const char* ELLIPSIS = "\xE2\x80\xA6";     // U+2026

    // At most `maxCodePoints` code points: a longer text keeps `maxCodePoints - 1` and
    // ends in an ellipsis. Bytes that are not UTF-8 (stray, overlong, surrogate or beyond
    // U+10FFFF) and control characters become U+FFFD each. Only as much of `text` is
    // looked at as the result needs, so a huge text costs no more than a short one.
    static std::string Clip(std::string_view text, std::size_t maxCodePoints);
};

}  // namespace blendrix
