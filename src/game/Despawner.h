#pragma once

#include "engine/Component.h"

namespace engine {
class ParticleSystem;
}

namespace blendrix {

// Hands a pooled particle effect back to the GPoolManager once it has finished playing
// (no live particles and no longer emitting). Checked once per frame.
class Despawner : public engine::Component {
public:
    engine::ParticleSystem* ps = nullptr;

    void Update() override;
    int64_t WakeInMicros(const engine::TimeState& time) const override;
};

}  // namespace blendrix
