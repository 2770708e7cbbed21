#pragma once

#include <cstdint>

namespace engine {

// Seconds <-> whole microseconds, rounded to nearest.
int64_t SecondsToMicros(double seconds);
inline double MicrosToSeconds(int64_t micros) {
    return static_cast<double>(micros) * 1e-6;
}

// "Nothing will change unless something happens": no frame is due for it.
constexpr int64_t NO_WAKE = INT64_MAX;

// The frame's time, advanced once per frame by the engine. Scaled time stops when
// the time scale is 0; unscaled (real) time does not.
struct TimeState {
    static constexpr int64_t FIXED_STEP_MICROS = 20000;  // physics step: 0.02 s of scaled time

    int64_t unscaledMicros = 0;  // real time since start
    int64_t scaledMicros = 0;    // game time since start
    int64_t unscaledDeltaMicros = 0;
    int64_t scaledDeltaMicros = 0;
    int64_t fixedAccumulatorMicros = 0;
    int64_t frameCount = 0;
    float timeScale = 1.0f;
    int targetFrameRate = 60;
    // Game time stands still while anything holds it (an ad on screen), whatever the time
    // scale says; the scale the screens set counts again once the last hold ends.
    int holds = 0;

    // The speed game time runs at this frame.
    float EffectiveScale() const { return holds > 0 ? 0.0f : timeScale; }
    void Advance(int64_t unscaledDelta);
    // Real time until `scaledMicros` more of game time have passed (NO_WAKE while frozen).
    int64_t ScaledToRealMicros(int64_t scaledMicros) const;
};

// A deadline `seconds` of real time away, as a wake-up time: a millisecond late, so a
// "past the deadline" test holds in the frame that wakes.
int64_t DeadlineWakeMicros(double seconds);

// Read access for game code, as the engine's static time accessors.
class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime();
    static int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float scale);
};

// Holds game time while it lives (TimeState::holds); several may be held at once.
class GameTimeHold {
public:
    GameTimeHold();
    ~GameTimeHold();
    GameTimeHold(const GameTimeHold&) = delete;
    GameTimeHold& operator=(const GameTimeHold&) = delete;
};

}  // namespace engine
