/*
 * Cuts text to a number of code points and replaces bytes that are not valid UTF-8, as well as
 * control characters. Clip walks the input while Decode checks and measures the sequence at each
 * position. The limit counts code points and replacements, not bytes.
 */
#include "framework/Utf8Text.h"

#include <cstdint>

namespace blendrix {

namespace {
// The length of the valid sequence at the start of `text` with its code point, or 0
// when the first byte starts none.
std::size_t Decode(std::string_view text, uint32_t& codePoint) {
    // Unsigned, because a plain char may be signed and bytes from 0x80 up would then compare as
    // negative.
    const auto byte = [&](std::size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = 0;
    uint32_t min = 0;
    // 0xC0 and 0xC1 could only start overlong forms of ASCII, so they are left out.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        min = 0x80;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        min = 0x800;
        codePoint = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        min = 0x10000;
        codePoint = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each following byte adds six bits: 0xC3 0xA9 starts with 3, then gives 3 * 64 + 41 =
        // 0xE9.
        codePoint = codePoint << 6 | (byte(i) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < min || codePoint > 0x10FFFF || surrogate)
        return 0;
    return length;
}

bool IsControl(uint32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0);
}
}  // namespace

std::string Utf8Text::Clip(std::string_view text, std::size_t maxCodePoints) {
    std::string out;
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // Tested only while input remains, so a text of exactly maxCodePoints keeps its end. With
        // a limit of 3, abcd becomes ab and the ellipsis.
        if (count == maxCodePoints) {
            // One too many: the last one kept gives its place to the ellipsis.
            if (maxCodePoints > 0) {
                std::size_t cut = out.size();
                while (cut > 0 && (static_cast<uint8_t>(out[cut - 1]) & 0xC0) == 0x80)
                    --cut;
                out.resize(cut > 0 ? cut - 1 : 0);
                out += ELLIPSIS;
            }
            return out;
        }
        uint32_t codePoint = 0;
        const std::size_t length = Decode(text.substr(at), codePoint);
        if (length == 0 || IsControl(codePoint)) {
            out += REPLACEMENT;
            // A bad byte is skipped alone, so decoding can pick up again at the next one.
            at += length == 0 ? 1 : length;
        } else {
            out.append(text.substr(at, length));
            at += length;
        }
        ++count;
    }
    return out;
}

}  // namespace blendrix
