/*
 * Scans a label once from left to right, keeping a stack of styles. An opening tag pushes a style
 * derived from the current one, and a closing tag pops it. Text collected so far is flushed as a
 * run before each style change, so it keeps the style it was written under.
 */
#include "engine/graphics/RichText.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace engine {

namespace {
constexpr float SUP_SCALE = 0.6f;
constexpr float SUP_SHIFT = 0.45f;
constexpr int MAX_SIZE_PERCENT = 400;

struct Style {
    float sizeScale = 1;
    float baselineShift = 0;
};

// `<size=70%>` -> 0.7; false when the tag is not a percentage size.
bool ParseSizeTag(std::string_view tag, float& scale) {
    constexpr std::string_view prefix = "size=";
    if (tag.substr(0, prefix.size()) != prefix || tag.empty() || tag.back() != '%')
        return false;
    // Cuts out what lies between the prefix and the percent sign: "size=70%" has 8 characters, so
    // 8 - 5 - 1 = 2 remain, "70".
    const std::string_view number = tag.substr(prefix.size(), tag.size() - prefix.size() - 1);
    int percent = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), percent);
    // The whole number must be used up, so "70.5" is refused, as is an empty one.
    if (ec != std::errc() || ptr != number.data() + number.size() || percent <= 0)
        return false;
    // Text comes from data files: a silly size must not ask the backend for a huge glyph.
    scale = std::min(percent, MAX_SIZE_PERCENT) / 100.0f;
    return true;
}
}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    // The base style is never popped, so stack.back() is valid throughout.
    std::vector<Style> stack{Style{}};
    std::string current;
    auto flush = [&] {
        if (current.empty())
            return;
        runs.push_back({current, stack.back().sizeScale, stack.back().baselineShift});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                float scale = 1;
                if (ParseSizeTag(tag, scale)) {
                    flush();
                    Style s = stack.back();
                    // Nested sizes multiply, 50% inside 50% giving 0.25, so the cap is applied
                    // again to the product.
                    s.sizeScale = std::min(s.sizeScale * scale, MAX_SIZE_PERCENT / 100.0f);
                    stack.push_back(s);
                    i = close + 1;
                    continue;
                }
                if (tag == "sup") {
                    flush();
                    Style s = stack.back();
                    // The shift is taken before shrinking, as it is measured in the surrounding
                    // size: inside 50% it is 0.45 * 0.5 = 0.225.
                    s.baselineShift += SUP_SHIFT * s.sizeScale;
                    s.sizeScale *= SUP_SCALE;
                    stack.push_back(s);
                    i = close + 1;
                    continue;
                }
                // Either closing tag ends the innermost style, whichever tag opened it. A stray
                // one is swallowed without effect.
                if (tag == "/size" || tag == "/sup") {
                    flush();
                    if (stack.size() > 1)
                        stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        // For an unknown tag only the '<' is consumed here, so in "a<b<sup>" the later tag is
        // still found.
        current.push_back(text[i]);
        ++i;
    }
    flush();
    return runs;
}

}  // namespace engine
