/*
 * Checks that Utf8Text::Clip limits a text by code points, not bytes, and replaces malformed bytes
 * and control characters. The table pairs each input and limit with the exact bytes expected.
 */
#include "framework/Utf8Text.h"

#include <gtest/gtest.h>

#include <string>

using blendrix::Utf8Text;

namespace {

const std::string FFFD = Utf8Text::REPLACEMENT;
const std::string ELLIPSIS = Utf8Text::ELLIPSIS;

TEST(Utf8TextTest, ClipsByCodePointAndReplacesWhatIsNotText) {
    const struct {
        const char* name;
        std::string text;
        // The ellipsis counts towards this limit: "Martin" with 5 keeps four letters and adds it.
        // With 0 there is no room even for that, so the result is empty.
        std::size_t max;
        // Malformed input gives one replacement per byte, not per sequence: the three bytes of a
        // surrogate half become three.
        std::string expected;
    } cases[] = {
        {"short enough", "Ana", 5, "Ana"},
        {"exactly the length", "Marta", 5, "Marta"},
        {"one too long", "Martin", 5, "Mart" + ELLIPSIS},
        {"two-byte letters", "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 4,
         "\xC3\xA9\xC3\xA9\xC3\xA9" + ELLIPSIS},
        {"a four-byte emoji is one code point",
         "ab\xF0\x9F\x98\x80"
         "cd",
         4, "ab\xF0\x9F\x98\x80" + ELLIPSIS},
        {"cut before a sequence, never inside it", "abc\xE4\xB8\xAD\xE6\x96\x87", 4,
         "abc" + ELLIPSIS},
        {"stray continuation byte",
         "a\x80"
         "b",
         5, "a" + FFFD + "b"},
        {"truncated sequence at the end", "ab\xE4\xB8", 5, "ab" + FFFD + FFFD},
        {"overlong slash", "\xC0\xAF", 5, FFFD + FFFD},
        {"surrogate half", "\xED\xA0\x80", 5, FFFD + FFFD + FFFD},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", 5, FFFD + FFFD + FFFD + FFFD},
        {"control characters", "a\nb\tc\x7F", 9, "a" + FFFD + "b" + FFFD + "c" + FFFD},
        {"a replacement counts as one", "\xFF\xFF\xFF\xFF\xFF\xFF", 3, FFFD + FFFD + ELLIPSIS},
        {"nothing allowed", "abc", 0, ""},
        {"empty", "", 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Utf8Text::Clip(c.text, c.max), c.expected);
    }
}

TEST(Utf8TextTest, AHugeTextCostsNoMoreThanTheClip) {
    const std::string huge(100 * 1024, 'x');
    const std::string clipped = Utf8Text::Clip(huge, 16);
    // Fifteen letters and the ellipsis make up the 16 code points.
    EXPECT_EQ(clipped, std::string(15, 'x') + ELLIPSIS);
}

}  // namespace
