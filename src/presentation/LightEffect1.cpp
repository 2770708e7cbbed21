/*
 * Repeats a twinkle around a transform's starting position, with the waits counted in game time.
 * The scale tweens themselves run on real time, so a twinkle that has begun finishes even if the
 * game freezes. Start must run before the first Update, as it fills in the transform, the period
 * and the origin.
 */
#include "presentation/LightEffect1.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

namespace blendrix {

void LightEffect1::Start() {
    if (_rect == nullptr)
        _rect = &transform();
    _rect->localScale = {0, 0, 0};
    loopTime = engine::Random::Looks().Range(loopTime, 1.5f * loopTime);
    timeCounter = engine::Random::Looks().Range(0.0f, loopTime);
    // Every spot is measured from this origin and not from the previous spot, so the twinkle never
    // drifts away.
    originalPos = {_rect->localPosition.x, _rect->localPosition.y};
}

int64_t LightEffect1::WakeInMicros(const engine::TimeState& time) const {
    // Counts game time: the next twinkle waits while the game is frozen.
    return time.ScaledToRealMicros(engine::DeadlineWakeMicros(loopTime - timeCounter));
}

void LightEffect1::Update() {
    timeCounter += engine::Time::deltaTime();
    if (timeCounter <= loopTime)
        return;
    timeCounter = 0;
    DoTwinkle();
}

void LightEffect1::DoTwinkle() {
    // DoTwinkle is public and may be called before Start has set the transform.
    if (_rect == nullptr)
        return;
    engine::Transform& t = *_rect;
    engine::KillTweensOf(&t);
    t.localScale = {0, 0, 0};
    const float angle = engine::Random::Looks().Range(0.0f, 2 * engine::mathf::PI);
    const float radius = randomRange * std::sqrt(engine::Random::Looks().Value());
    // Only x and y move; z is kept so the depth stays as placed.
    t.localPosition = {originalPos.x + radius * std::cos(angle),
                       originalPos.y + radius * std::sin(angle), t.localPosition.z};
    const float size = engine::Random::Looks().Range(minSize, maxSize);
    engine::DOScale(t, size, duration).SetUpdate(true);
    engine::DOScale(t, 0.0f, duration).SetDelay(duration).SetUpdate(true);
}

}  // namespace blendrix
