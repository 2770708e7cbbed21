#include "game/MovingLine.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/graphics/WorldRenderer.h"

namespace blendrix {

void MovingLine::Update() {
    // Per frame, not per second: the scroll speed follows the frame rate by design.
    // Only the fraction matters for a repeating picture, and it keeps the float exact.
    mainTextureOffset.x = std::fmod(mainTextureOffset.x + SPEED, 1.0f);
    if (ren == nullptr)
        return;
    const auto& repeats = ren->transform().children();
    const float first = -0.5f * (static_cast<float>(repeats.size()) - 1);
    for (size_t i = 0; i < repeats.size(); ++i) {
        // A positive offset samples further right, so the picture moves left.
        repeats[i]->localPosition.x =
            (first + static_cast<float>(i) - mainTextureOffset.x) * tileWidth;
    }
}

}  // namespace blendrix
