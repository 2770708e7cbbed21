/*
 * Simulates particles on the CPU and draws each as one shape. Play, Emit and the rate in Update
 * add to a single list, which Update ages, moves and prunes and Draw reads without changing. The
 * list stays in launch order, so older particles are drawn first. Times are in game seconds and
 * positions in world units until Draw converts them.
 */
#include "engine/graphics/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/graphics/WorldView.h"

namespace engine {

namespace {
// Ordered ranges even when a designer typed them the wrong way round.
float Pick(Random& random, float a, float b) {
    return random.Range(std::min(a, b), std::max(a, b));
}
}  // namespace

// Restarts emission but keeps the particles already alive, so repeated calls add up until the cap.
// Without a positive rate and duration, emission ends right after the burst.
void ParticleSystem::Play() {
    emitting = true;
    emitElapsed = 0;
    emitCarry = 0;
    warnedCap = false;
    Emit(burstCount);
    if (duration <= 0 || rateOverTime <= 0)
        emitting = false;
}

void ParticleSystem::Clear() {
    particles.clear();
    emitting = false;
}

void ParticleSystem::OnEnable() {
    if (playOnEnable)
        Play();
}

void ParticleSystem::Emit(int count) {
    if (count <= 0)
        return;
    // Zero when maxParticles was lowered below the live count. Surplus requests are dropped, not
    // queued, and warnedCap limits the log to one line per Play.
    const int room = std::max(0, maxParticles - static_cast<int>(particles.size()));
    if (count > room) {
        if (!warnedCap)
            Log::Warning("ParticleSystem '" + gameObject().name + "': particle cap reached");
        warnedCap = true;
        count = room;
    }
    Random& random = Engine::Get().looksRandom;
    const Vec2 origin = transform().position().xy();
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.position = origin;
        const float angle = Pick(random, angleMin, angleMax) * mathf::DEG2RAD;
        const float speed = Pick(random, speedMin, speedMax);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // The floor keeps the age / lifetime division in Draw away from zero.
        p.lifetime = std::max(Pick(random, lifetimeMin, lifetimeMax), 1e-3f);
        p.size = Pick(random, sizeMin, sizeMax);
        p.rotation = random.Range(0.0f, 360.0f);
        p.spin = Pick(random, spinMin, spinMax);
        p.color =
            colors.empty()
                ? Color::White()
                : colors[static_cast<size_t>(random.Range(0, static_cast<int>(colors.size())))];
        particles.push_back(p);
    }
}

int64_t ParticleSystem::WakeInMicros(const TimeState& time) const {
    return IsAlive() && time.EffectiveScale() > 0 ? 0 : NO_WAKE;
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (dt <= 0)
        return;
    if (emitting) {
        // Only the part of the frame inside the duration earns particles: with 0.75 of 1 second
        // elapsed and dt 0.5, step is 0.25, so a rate of 10 adds 2.5 to the carry.
        const float step = std::min(dt, duration - emitElapsed);
        emitElapsed += dt;
        emitCarry += rateOverTime * std::max(step, 0.0f);
        const int due = static_cast<int>(emitCarry);
        emitCarry -= float(due);
        Emit(due);
        if (emitElapsed >= duration)
            emitting = false;
    }
    // Clamped so a long frame stops a particle instead of reversing it: drag 2 keeps 0.8 of the
    // speed at dt 0.1, and none from dt 0.5 up.
    const float keep = drag > 0 ? std::max(0.0f, 1 - drag * dt) : 1;
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.velocity = p.velocity * keep;
        p.position = p.position + p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    particles.erase(std::remove_if(particles.begin(), particles.end(),
                                   [](const Particle& p) { return p.age >= p.lifetime; }),
                    particles.end());
}

void ParticleSystem::Draw(const WorldView& view, RenderBackend& backend) {
    command.kind = shape == ParticleShape::Circle ? ShapeKind::Circle : ShapeKind::Rect;
    command.gradient = false;
    command.gradientStops.clear();
    for (const Particle& p : particles) {
        const float t = mathf::Clamp01(p.age / p.lifetime);
        const float side = view.ToPixels(p.size * mathf::LerpUnclamped(1, endSizeScale, t));
        command.center = view.ToScreen(p.position);
        command.size = {side, side};
        command.rotationDeg = p.rotation;
        command.color = TintByColor(p.color);
        if (fadeOut)
            command.color.a *= 1 - t;
        backend.DrawShape(command);
    }
}

}  // namespace engine
