/*
 * Keeps real and game time as whole microseconds and hands them to game code as float seconds.
 * Advance feeds both clocks and the accumulator that Scene::Frame drains in fixed steps, while the
 * wake functions turn waits into real microseconds. The accessors read the state held by the
 * Engine.
 */
#include "engine/Time.h"

#include <cmath>

#include "engine/Engine.h"

namespace engine {

int64_t SecondsToMicros(double seconds) {
    return static_cast<int64_t>(std::llround(seconds * 1e6));
}

void TimeState::Advance(int64_t unscaledDelta) {
    // A negative step counts as no time, so the real clock never runs backwards.
    if (unscaledDelta < 0)
        unscaledDelta = 0;
    unscaledDeltaMicros = unscaledDelta;
    const float scale = EffectiveScale();
    // At scale 0.5, a delta of 16667 gives 8333.5, rounded to 8334.
    scaledDeltaMicros = scale == 1.0f
                            ? unscaledDelta
                            : static_cast<int64_t>(std::llround(unscaledDelta * double(scale)));
    unscaledMicros += unscaledDeltaMicros;
    scaledMicros += scaledDeltaMicros;
    fixedAccumulatorMicros += scaledDeltaMicros;
    ++frameCount;
}

int64_t DeadlineWakeMicros(double seconds) {
    // Written as a negation so that NaN also gives 0. Half a second gives 501000.
    if (!(seconds > 0))
        return 0;
    return seconds > 1e9 ? NO_WAKE : SecondsToMicros(seconds) + 1000;
}

int64_t TimeState::ScaledToRealMicros(int64_t scaled) const {
    const float scale = EffectiveScale();
    if (scaled == NO_WAKE || !(scale > 0))
        return NO_WAKE;
    if (scaled <= 0)
        return 0;
    if (scale == 1.0f)
        return scaled;
    // Rounds up so the wake is not early: 10000 at scale 3 gives 3334.
    const double real = std::ceil(double(scaled) / double(scale));
    return real >= double(NO_WAKE) ? NO_WAKE : static_cast<int64_t>(real);
}

static const TimeState& State() {
    return Engine::Get().time;
}

float Time::deltaTime() {
    return float(MicrosToSeconds(State().scaledDeltaMicros));
}
float Time::unscaledDeltaTime() {
    return float(MicrosToSeconds(State().unscaledDeltaMicros));
}
float Time::time() {
    return float(MicrosToSeconds(State().scaledMicros));
}
float Time::unscaledTime() {
    return float(MicrosToSeconds(State().unscaledMicros));
}
float Time::fixedDeltaTime() {
    return float(MicrosToSeconds(TimeState::FIXED_STEP_MICROS));
}
int64_t Time::frameCount() {
    return State().frameCount;
}
float Time::timeScale() {
    return State().timeScale;
}
void Time::SetTimeScale(float scale) {
    Engine::Get().time.timeScale = scale < 0 ? 0 : scale;
}

GameTimeHold::GameTimeHold() {
    ++Engine::Get().time.holds;
}

GameTimeHold::~GameTimeHold() {
    // An engine torn down first took its time with it.
    if (Engine* eng = Engine::TryGet(); eng != nullptr && eng->time.holds > 0)
        --eng->time.holds;
}

}  // namespace engine
