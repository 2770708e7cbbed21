/*
 * Turns text into its percent-encoded form one byte at a time, so a multi-byte character becomes
 * several escapes.
 */
#include "platform/PercentEncoding.h"

namespace blendrix {

namespace {
bool Unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}
}  // namespace

std::string PercentEncoding::Encode(std::string_view text, std::string_view alsoPlain,
                                    bool spaceAsPlus) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text) {
        // The unsigned type matters: a negative char would index HEX out of bounds. Byte 0xE9
        // splits into 14 and 9 and is written "%E9".
        const auto c = static_cast<unsigned char>(ch);
        if (Unreserved(c) || alsoPlain.find(ch) != std::string_view::npos) {
            out += ch;
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0x0F];
        }
    }
    return out;
}

}  // namespace blendrix
