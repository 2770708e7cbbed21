#pragma once

#include <string>
#include <string_view>

namespace blendrix {

// Percent-encoding for the addresses the game builds (store pages, promotion
// pictures, mail and file links): every byte outside A-Z a-z 0-9 - _ . ~ becomes %XX,
// so nothing taken from settings or players can change an address's shape.
class PercentEncoding {
public:
    // `alsoPlain` keeps a few more characters (a path's "/"); `spaceAsPlus` writes a
    // space as "+", as form fields do, instead of "%20".
    static std::string Encode(std::string_view text, std::string_view alsoPlain = {},
                              bool spaceAsPlus = false);
};

}  // namespace blendrix
