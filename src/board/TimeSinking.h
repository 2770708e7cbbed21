#pragma once

#include <algorithm>

#include "board/BoardConstant.h"

namespace blendrix {

// Time mode's board advance: the holder sinks at a steady speed, at half speed while
// the alert shows, and every merge and landing lifts it a little, never above its
// start. The run ends when a number block's picture sinks below the end line; the
// alert comes 0.75 units earlier. The game moves its holder by these numbers at each
// physics step and tweens the lifts; a model run applies them at once.
struct TimeSinking {
    static constexpr float DOWN_SPEED = 0.07f;  // world units per second of game time
    static constexpr float MERGE_LIFT = 0.2f;
    static constexpr float MERGE_LIFT_SECONDS = 0.15f;
    static constexpr float LANDING_LIFT = 0.05f;
    static constexpr float LANDING_LIFT_SECONDS = 0.07f;

    // How far the holder sinks in one physics step of `fixedDelta` seconds.
    static float Step(float fixedDelta, bool alert) {
        float step = fixedDelta * DOWN_SPEED;
        if (alert)
            step *= 0.5f;
        return step;
    }
    // The holder's height after a lift of `by` from `y`.
    static float Lifted(float y, float by) {
        return std::min(y + by, BoardConstant::HOLDER_START_Y);
    }
    // `lowestNumberY`: where the lowest number block stands (diamond-only blocks never count).
    static bool Alert(float lowestNumberY) { return lowestNumberY < BoardConstant::ALERT_LINE_Y; }
    static bool RunOver(float lowestNumberY) { return lowestNumberY < BoardConstant::END_LINE_Y; }
};

}  // namespace blendrix
