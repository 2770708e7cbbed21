#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class RectTransform;
class UIImage;
}  // namespace engine

namespace blendrix {

// The burst over a card just bought: a flash over the card, a ring and sparks flying out.
// Plays each time the pooled object is handed out, on real time (the list stops game
// time); it stays, faded, until the card hands it back.
class UnlockEffect : public engine::Component {
public:
    static constexpr float SECONDS = 0.8f;

    engine::UIImage* flash = nullptr;
    engine::UIImage* ring = nullptr;
    std::vector<engine::UIImage*> sparks;

    void OnEnable() override;
};

}  // namespace blendrix
