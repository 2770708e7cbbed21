#pragma once

#include <vector>

#include "engine/RenderBackend.h"
#include "engine/graphics/WorldRenderer.h"

namespace engine {

enum class ParticleShape { Square, Circle };

// A burst emitter on game time (merge pops, confetti). `Play` emits
// `burstCount` particles at once from the transform's world position, then
// `rateOverTime` per second for `duration` seconds. Particles live in world
// space, so moving the emitter does not drag them. Random picks come from the
// engine's seeded source, so a seed replays the same burst.
class ParticleSystem : public WorldRenderer {
public:
    int burstCount = 12;
    float rateOverTime = 0;  // particles per second while emitting
    float duration = 0;      // seconds of emission after the burst
    float lifetimeMin = 0.35f, lifetimeMax = 0.6f;
    float speedMin = 1.5f, speedMax = 3;     // world units per second
    float angleMin = 0, angleMax = 360;      // launch direction, degrees CCW from +x
    float gravity = 0;                       // world units per second², pulls down
    float drag = 0;                          // share of speed lost per second
    float sizeMin = 0.06f, sizeMax = 0.12f;  // world units
    float endSizeScale = 1;                  // size at the end of life, as a factor
    float spinMin = 0, spinMax = 0;          // degrees per second
    std::vector<Color> colors;               // one picked per particle, all tinted by `color`
    bool fadeOut = true;
    ParticleShape shape = ParticleShape::Square;
    bool playOnEnable = false;
    int maxParticles = 500;

    // True while particles are alive or emission is running.
    virtual bool IsAlive() const { return emitting || !particles.empty(); }
    virtual void Play();
    // Ends emission; live particles play out.
    virtual void Stop() { emitting = false; }
    // Removes every particle and ends emission.
    virtual void Clear();
    size_t ParticleCount() const { return particles.size(); }

    void OnEnable() override;
    void Update() override;
    int64_t WakeInMicros(const TimeState& time) const override;
    void Draw(const WorldView& view, RenderBackend& backend) override;

private:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.1f;
        float rotation = 0;
        float spin = 0;
        Color color;
    };
    void Emit(int count);

    std::vector<Particle> particles;
    bool emitting = false;
    float emitElapsed = 0;
    float emitCarry = 0;  // fractional particles owed by the rate
    bool warnedCap = false;
    ShapeCommand command;
};

}  // namespace engine
