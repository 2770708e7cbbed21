#include "presentation/LabelDiscountAnim.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"

namespace blendrix {

namespace {
bool Shown(const engine::Transform* label) {
    return label != nullptr && label->gameObject().activeInHierarchy();
}
}  // namespace

int64_t LabelDiscountAnim::WakeInMicros(const engine::TimeState& time) const {
    // A wiggle of badges that are not showing changes no picture: no frame for it.
    if (!Shown(label01) && !Shown(label02))
        return engine::NO_WAKE;
    // Game time: the next wiggle waits while the board is frozen.
    return time.ScaledToRealMicros(engine::DeadlineWakeMicros(delay - timer));
}

void LabelDiscountAnim::Update() {
    timer += engine::Time::deltaTime();
    if (timer <= delay)
        return;
    for (engine::Transform* label : {label01, label02}) {
        if (!Shown(label))
            continue;
        engine::KillTweensOf(label);
        label->localRotation = 0;
        engine::DOPunchRotation(*label, 20, 0.5f, 10, 1);
    }
    timer = 0;
}

}  // namespace blendrix
