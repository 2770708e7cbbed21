#pragma once

#include "board/DiamondTimer.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace blendrix {

// The scene's diamond pacer: DiamondTimer's rules stepped with the game time of each
// frame of play, its pause drawn once per launch from `randomDurationRange`.
class SpawnDiamondTimer : public engine::Component {
public:
    engine::Vec2 randomDurationRange{DiamondTimer::PAUSE_MIN, DiamondTimer::PAUSE_MAX};

    void Start() override;
    // The controller's per-frame call while playing, after the run's first shot.
    void _Update();
    // Real microseconds until _Update next moves the timer on (0: it tries every frame).
    int64_t NextStepMicros(const engine::TimeState& time) const;
    // TimeOut takes the diamond off the board.
    void SetState(TimerState state);
    void OnDiamondCollected() { timer.OnDiamondCollected(); }
    void OnSwap() { timer.OnSwap(); }
    void Reset() { timer.Reset(); }

    TimerState State() const { return timer.State(); }
    float Timer() const { return timer.Timer(); }
    float RandomDurationValue() const { return timer.Pause(); }

    static constexpr float FIRST_DELAY = DiamondTimer::FIRST_DELAY;
    static constexpr float LIFETIME = DiamondTimer::LIFETIME;

private:
    DiamondTimer timer;
    bool drawn = false;
};

}  // namespace blendrix
