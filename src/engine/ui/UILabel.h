#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/graphics/Graphic.h"

namespace engine {

// A line of text in its rectangle: aligned left, centre or right and centred
// vertically. `text` may hold the rich-text tags the game uses (`<size=70%>`,
// `<sup>`). With autoShrink the font shrinks, down to minFontSize, until the
// text fits the rectangle's width.
class UILabel : public Graphic {
public:
    std::string text;
    float fontSize = 40;  // px
    bool bold = true;
    TextAlign alignment = TextAlign::Center;
    bool raycastTarget = false;
    bool autoShrink = false;
    float minFontSize = 10;
    // False for text from outside (a player's name): tags in it are shown, not obeyed.
    bool richText = true;

    // The runs `text` parses to; parsed again only when `text` changes.
    const std::vector<TextRun>& Runs();
    // The size drawn: fontSize, or smaller when autoShrink needs it for `width` (unscaled px).
    float FittedFontSize(RenderBackend& backend, float width);

    // Called by DrawCanvases; `layoutWidth` is the rectangle's width before scale.
    void Draw(RenderBackend& backend, const Rect& screen, float layoutWidth, Vec2 scale,
              float groupAlpha);

private:
    TextCommand command;
    std::string parsedText;
    bool parsed = false;
    bool parsedRich = true;
    uint64_t revision = 0;
    // Last fit, kept so a steady label is measured once.
    uint64_t fitRevision = 0;
    float fitWidth = -1, fitBase = -1, fitMin = -1, fitResult = 0;
    bool fitBold = false;
};

}  // namespace engine
