#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class UIImage;
}

namespace blendrix {

// On the bar's skin button: its colour animation calls these to paint the button in the
// skin's two theme colours. The parent always takes the other colour, so the two swap.
class ButtonThemeColorChanger : public engine::Component {
public:
    std::vector<engine::UIImage*> imgs;
    engine::UIImage* parent = nullptr;

    void SetColor01();
    void SetColor02();
    void SetParentColor01();
    void SetParentColor02();
};

}  // namespace blendrix
