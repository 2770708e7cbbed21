#pragma once

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace blendrix {

// One column's lane: a faint stripe and the highlight shown while aiming at it.
class VerticalLine : public engine::Component {
public:
    engine::SpriteRenderer* line = nullptr;
    engine::SpriteRenderer* lineBright = nullptr;

    void UpdateTheme();
    void Show();
    void Hide();
};

}  // namespace blendrix
