#pragma once

#include "engine/Component.h"

namespace engine {
class UILabel;
}

namespace blendrix {

// A label that previews the bar's score colour: it takes the current skin's score
// colour whenever its object becomes active.
class PreviewText : public engine::Component {
public:
    engine::UILabel* txtPreview = nullptr;

    void OnEnable() override;
};

}  // namespace blendrix
