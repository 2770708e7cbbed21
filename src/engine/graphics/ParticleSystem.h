#pragma once

#include "engine/graphics/Graphic.h"

namespace engine {

// A small burst emitter: `Play` emits, particles live and fade on game time.
class ParticleSystem : public Graphic {
public:
    // True while particles are alive or emission is running.
    virtual bool IsAlive() const { return false; }
    virtual void Play() {}
    virtual void Stop() {}
    virtual void Clear() {}
};

}  // namespace engine
