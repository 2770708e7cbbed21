#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class SpriteRenderer;
}

namespace blendrix {

class MaskedSpriteRenderer;
class SpriteMask;

// Light sweeping over a block: three slanted streaks run down across the tile, cut to
// it by the mask, while a glow swells behind it. Real time throughout, so a sweep
// started just before a pause still finishes. The object switches itself off at the end.
class FlashEffect : public engine::Component {
public:
    // Where the streaks start and end, in the effect's local units.
    static constexpr float STREAK_FROM_Y = 7, STREAK_TO_Y = -7;
    static constexpr float MOVE_SECONDS = 0.3f;
    static constexpr float STAGGER_SECONDS = 0.2f;
    static constexpr float GLOW_IN_SECONDS = 0.3f, GLOW_OUT_SECONDS = 0.2f;

    MaskedSpriteRenderer* flash01 = nullptr;
    MaskedSpriteRenderer* flash02 = nullptr;
    MaskedSpriteRenderer* flash03 = nullptr;
    engine::SpriteRenderer* bg = nullptr;
    SpriteMask* mask = nullptr;

    // Call with the object active; `magicIndex` is the streaks' drawing order.
    void DoAnimFlash(int magicIndex);

private:
    engine::Routine C_Flash();
    void Sweep(MaskedSpriteRenderer* streak);
    engine::RoutineHandle running;
};

}  // namespace blendrix
