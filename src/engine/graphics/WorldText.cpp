#include "engine/graphics/WorldText.h"

#include <algorithm>
#include <cmath>

#include "engine/Transform.h"
#include "engine/graphics/RichText.h"
#include "engine/graphics/WorldView.h"

namespace engine {

namespace {
float PivotX(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return 0;
        case TextAlign::Right:
            return 1;
        default:
            return 0.5f;
    }
}
}  // namespace

void WorldText::Draw(const WorldView& view, RenderBackend& backend) {
    // Parsing allocates, so it happens only when the text changes.
    if (!parsed || text != parsedText) {
        command.runs = ParseRichText(text);
        parsedText = text;
        parsed = true;
    }
    if (command.runs.empty())
        return;
    const Transform& tr = transform();
    const Vec3 scale = tr.lossyScale();
    command.fontSize = view.ToPixels(fontSize);
    command.bold = bold;
    command.color = color;
    command.position = view.ToScreen(tr.position());
    command.pivot = {PivotX(alignment), 0.5f};
    command.align = alignment;
    command.rotationDeg = tr.rotation();
    // One scale for both axes: the narrower keeps the text inside a squashed tile.
    command.scale = std::min(std::fabs(scale.x), std::fabs(scale.y));
    backend.DrawText(command);
}

}  // namespace engine
