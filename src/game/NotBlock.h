#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class SpriteRenderer;
class WorldText;
}  // namespace engine

namespace blendrix {

// The ghost: a half-transparent copy of the current block where it would land.
class NotBlock : public engine::Component {
public:
    engine::SpriteRenderer* renderer = nullptr;
    engine::WorldText* numberText = nullptr;

    void Awake() override { Hide(); }
    void Hide();
    // `pos` is in the block holder's space.
    void Show(engine::Vec3 pos, bool isDrag = false);
    void DoAnimShoot(float duration);
    void SetNumber(int value);
    bool IsShown() const;

private:
    float labelFontSize = 0;  // the template's full size, read once
};

}  // namespace blendrix
