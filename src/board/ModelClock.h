#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Clock.h"
#include "engine/Time.h"

namespace blendrix {

// The game's clock as the headless driver runs it, for a run on the model: frame n starts
// at round(n * 1e6 / 60) us (engine::ManualClock), game time runs at the time scale, a
// physics step comes for every 0.02 s of game time gathered, and a wait or a tween begun
// in frame N ends in the first later frame whose time is its length on from N's. A frame
// runs as the engine's does (engine::Scene):
//   1. BeginFrame: the clock moves on one frame
//   2. TakeFixedStep, as long as it answers true: the physics steps
//   3. the frame's input, then its updates (the owner's own)
//   4. RunDue(Routine): waits that are over, in the order their routines began
//   5. RunDue(Tween): tweens that end, in the order they were made
// A step scheduled during a frame is never due in that frame.
class ModelClock {
public:
    using Step = std::function<void()>;
    enum class Phase { Routine, Tween };

    explicit ModelClock(int framesPerSecond = 60);

    void BeginFrame();
    bool TakeFixedStep();
    void RunDue(Phase phase);

    // A routine's place among the routines of a frame: the order it began in.
    uint64_t NewRoutine() { return ++lastOrder; }
    // `step` after `seconds` of game (or real) time, as a routine's wait (`routine` from
    // NewRoutine) or a tween's end (routine 0: a new place in the tween order). An id to
    // cancel it by.
    uint64_t After(float seconds, bool realTime, Phase phase, Step step, uint64_t routine = 0);
    void Cancel(uint64_t id);
    // A routine's waits, one after the other, then `step` in the frame the last one ends
    // (at once without waits).
    struct Wait {
        float seconds;
        bool realTime;
    };
    void Then(uint64_t routine, std::vector<Wait> waits, Step step);
    // Nothing is waiting to happen.
    bool Idle() const { return pending.empty(); }

    // Game time runs at this speed from the next frame on (0: the board is frozen).
    void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    float TimeScale() const { return timeScale; }

    const engine::TimeState& Time() const { return time; }
    int64_t FrameCount() const { return time.frameCount; }
    // This frame's length in game and real seconds, as the game's Time reads them.
    float DeltaTime() const { return float(engine::MicrosToSeconds(time.scaledDeltaMicros)); }
    float UnscaledDeltaTime() const {
        return float(engine::MicrosToSeconds(time.unscaledDeltaMicros));
    }
    static float FixedDeltaTime() {
        return float(engine::MicrosToSeconds(engine::TimeState::FIXED_STEP_MICROS));
    }
    // Game microseconds since frame `born` began, as a tween begun then has run.
    int64_t ScaledSince(int64_t bornScaledMicros) const {
        return time.scaledMicros - bornScaledMicros;
    }

private:
    struct Pending {
        uint64_t id;
        uint64_t order;
        Phase phase;
        bool realTime;
        int64_t untilMicros;
        int64_t bornFrame;
        Step step;
    };

    engine::ManualClock clock;
    engine::TimeState time;
    int64_t lastFrameMicros = 0;
    float timeScale = 1;
    uint64_t lastOrder = 0;
    uint64_t lastId = 0;
    std::vector<Pending> pending;
    std::vector<Pending> due;  // reused by RunDue
    // No step is due before these times: most frames have nothing to run.
    int64_t soonestScaled = INT64_MAX;
    int64_t soonestReal = INT64_MAX;
};

}  // namespace blendrix
