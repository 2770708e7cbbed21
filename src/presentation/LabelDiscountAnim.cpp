/*
 * Counts game time and, each time the delay has passed, gives both labels a short rotation punch
 * and starts counting again.
 */
#include "presentation/LabelDiscountAnim.h"

#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

namespace blendrix {

int64_t LabelDiscountAnim::WakeInMicros(const engine::TimeState& time) const {
    // Game time: the next wiggle waits while the board is frozen.
    return time.ScaledToRealMicros(engine::DeadlineWakeMicros(delay - timer));
}

void LabelDiscountAnim::Update() {
    timer += engine::Time::deltaTime();
    if (timer <= delay)
        return;
    for (engine::Transform* label : {label01, label02}) {
        if (label == nullptr)
            continue;
        engine::KillTweensOf(label);
        // Starting from zero keeps an interrupted wiggle from leaving a lasting tilt.
        label->localRotation = 0;
        engine::DOPunchRotation(*label, 20, 0.5f, 10, 1);
    }
    timer = 0;
}

}  // namespace blendrix
