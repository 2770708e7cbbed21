/*
 * Turns a label's fields into one text draw: Draw takes the parsed runs from Runs and the size
 * from FittedFontSize, fills the reused command and hands it to the backend. Both helpers cache
 * their result. Runs raises a revision number at each parse, and the fit cache compares that
 * number instead of the whole text.
 */
#include "engine/ui/UILabel.h"

#include <algorithm>

#include "engine/Transform.h"

#include "engine/graphics/RichText.h"

namespace engine {

const std::vector<TextRun>& UILabel::Runs() {
    if (!parsed || text != parsedText || richText != parsedRich) {
        parsedText = text;
        parsedRich = richText;
        if (richText)
            command.runs = ParseRichText(text);
        else
            command.runs = text.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text}};
        parsed = true;
        ++revision;
    }
    return command.runs;
}

float UILabel::FittedFontSize(RenderBackend& backend, float width) {
    if (!autoShrink)
        return fontSize;
    // Called before the cache test, since a changed text raises the revision here. The first parse
    // makes it 1, so the initial fitRevision of 0 does not match.
    const std::vector<TextRun>& runs = Runs();
    if (fitRevision == revision && fitWidth == width && fitBase == fontSize &&
        fitMin == minFontSize && fitBold == bold)
        return fitResult;
    // A minimum above fontSize must not enlarge the text: 10 against a fontSize of 8 gives a floor
    // of 8 and no shrinking.
    const float floor = std::min(std::max(minFontSize, 1.0f), fontSize);
    float size = fontSize;
    // Text width is close to linear in the size; a few rounds absorb what is not.
    for (int round = 0; round < 4 && size > floor; ++round) {
        const float measured = backend.MeasureText(runs, size, bold).x;
        if (!(measured > width) || !(width > 0))
            break;
        // At size 40, a text measuring 200 in a width of 100 goes to 20.
        size = std::max(floor, size * width / measured);
    }
    fitRevision = revision;
    fitWidth = width;
    fitBase = fontSize;
    fitMin = minFontSize;
    fitBold = bold;
    fitResult = size;
    return size;
}

void UILabel::Draw(RenderBackend& backend, const Rect& screen, float layoutWidth, Vec2 scale,
                   float groupAlpha) {
    const Color tint = color.WithAlpha(color.a * groupAlpha);
    if (tint.a <= 0 || !(fontSize > 0) || Runs().empty())
        return;
    command.fontSize = FittedFontSize(backend, layoutWidth);
    command.bold = bold;
    command.color = tint;
    command.align = alignment;
    command.rotationDeg = transform().localRotation;
    // Only the vertical scale counts, and a mirrored one still gives a positive value.
    command.scale = std::fabs(scale.y);
    const float midY = screen.y + screen.h / 2;
    switch (alignment) {
        case TextAlign::Left:
            command.position = {screen.x, midY};
            command.pivot = {0, 0.5f};
            break;
        case TextAlign::Right:
            command.position = {screen.x + screen.w, midY};
            command.pivot = {1, 0.5f};
            break;
        case TextAlign::Center:
            command.position = {screen.x + screen.w / 2, midY};
            command.pivot = {0.5f, 0.5f};
            break;
    }
    backend.DrawText(command);
}

}  // namespace engine
