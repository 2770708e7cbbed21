#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace blendrix {

enum class TimerState {
    NotStarted = 0,
    ReadyToSpawn = 1,
    Spawned = 2,
    DiamondCollected = 3,
    TimeOut = 4
};

// Paces the diamonds on the board: the first one 15 s into play, each one lasts 30 s,
// and a pause drawn once per launch lies between one and the next.
class SpawnDiamondTimer : public engine::Component {
public:
    engine::Vec2 randomDurationRange{10, 30};

    void Start() override;
    // The controller's per-frame call while playing, after the run's first shot.
    void _Update();
    // Real microseconds until _Update next moves the timer on (0: it tries every frame).
    int64_t NextStepMicros(const engine::TimeState& time) const;
    void SetState(TimerState state);
    void OnDiamondCollected();
    void OnSwap() { timer = 0; }
    void Reset();

    TimerState State() const { return _state; }
    float Timer() const { return timer; }
    float RandomDurationValue() const { return randomDurationValue; }

    static constexpr float FIRST_DELAY = 15;
    static constexpr float LIFETIME = 30;

private:
    TimerState _state = TimerState::NotStarted;
    float timer = 0;
    float randomDurationValue = 0;
    bool drawn = false;
};

}  // namespace blendrix
