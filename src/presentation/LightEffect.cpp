/*
 * Repeats a twinkle at random spots around a resting position, on real time. Start hides the
 * target, picks the period and records the position; Update counts up to the period and calls
 * DoTwinkle, which moves the target and tweens its scale up and back down.
 */
#include "presentation/LightEffect.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace blendrix {

engine::Transform& LightEffect::Target() const {
    return _rect != nullptr ? _rect->transform() : transform();
}

void LightEffect::Start() {
    if (_rect == nullptr)
        _rect = GetComponent<engine::RectTransform>();
    Target().localScale = {0, 0, 0};
    // Drawn once, so each instance keeps its own period: 2 becomes something from 2 to 3 s.
    loopTime = engine::Random::Looks().Range(loopTime, 1.5f * loopTime);
    // Out of step with the other twinkles on the screen.
    timeCounter = engine::Random::Looks().Range(0.0f, loopTime);
    if (_rect != nullptr)
        originalPos = _rect->anchoredPosition;
}

int64_t LightEffect::WakeInMicros(const engine::TimeState& /*time*/) const {
    return engine::DeadlineWakeMicros(loopTime - timeCounter);
}

void LightEffect::Update() {
    timeCounter += engine::Time::unscaledDeltaTime();
    if (timeCounter <= loopTime)
        return;
    timeCounter = 0;
    DoTwinkle();
}

void LightEffect::DoTwinkle() {
    engine::Transform& t = Target();
    engine::KillTweensOf(&t);
    t.localScale = {0, 0, 0};
    const float angle = engine::Random::Looks().Range(0.0f, 2 * engine::mathf::PI);
    // The square root spreads the spots evenly over the disc instead of crowding the centre: a
    // draw of 0.25 gives half the range.
    const float radius = randomRange * std::sqrt(engine::Random::Looks().Value());
    if (_rect != nullptr)
        _rect->anchoredPosition = {originalPos.x + radius * std::cos(angle),
                                   originalPos.y + radius * std::sin(angle)};
    const float size = engine::Random::Looks().Range(minSize, maxSize);
    engine::DOScale(t, size, duration).SetUpdate(true);
    // The shrink waits for the growth to end, 0.7 + 0.7 = 1.4 s in all by default, which fits
    // inside the shortest period of 2 s.
    engine::DOScale(t, 0.0f, duration).SetDelay(duration).SetUpdate(true);
}

}  // namespace blendrix
