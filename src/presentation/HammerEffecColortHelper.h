#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace blendrix {

// The burst of chips where the hammer smashes a block, in the block's colour (the
// infinite colour for a rainbow block). Back to the pool once the last chip is gone.
class HammerEffecColortHelper : public engine::Component {
public:
    static constexpr int RAINBOW_INDEX = 11;

    engine::ParticleSystem* ps01 = nullptr;
    engine::SpriteRenderer* hammer = nullptr;  // the tool is drawn by the booster's own helper

    // The smashed block's world position and value index.
    void InitAndPlay(engine::Vec3 blockPosition, int blockIndex);
    static engine::Color BurstColor(int blockIndex);

    void OnEnable() override;
    void Update() override;
    int64_t WakeInMicros(const engine::TimeState&) const override {
        return playing ? 0 : engine::NO_WAKE;
    }

private:
    bool playing = false;
};

}  // namespace blendrix
