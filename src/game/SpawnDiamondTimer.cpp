/*
 * Cycles a diamond through waiting, spawning, lying on the board and a pause, with one timer
 * measuring whichever phase is current. _Update advances the phases, OnDiamondCollected ends one
 * early, and NextStepMicros tells how long nothing will change.
 */
#include "game/SpawnDiamondTimer.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "game/GameManager.h"

namespace blendrix {

void SpawnDiamondTimer::Start() {
    _state = TimerState::NotStarted;
    timer = 0;
    // Drawn once: the pause stays the same for as long as the app runs.
    if (!drawn) {
        randomDurationValue =
            engine::Random::RangeFloat(randomDurationRange.x, randomDurationRange.y);
        drawn = true;
    }
}

void SpawnDiamondTimer::_Update() {
    timer += engine::Time::deltaTime();
    switch (_state) {
        case TimerState::NotStarted:
            if (timer > FIRST_DELAY)
                _state = TimerState::ReadyToSpawn;
            break;
        case TimerState::ReadyToSpawn:
            // A refused spawn leaves the state alone, so the next call tries again; the lifetime
            // counts only from a successful one.
            if (auto* gm = GameManager::instance(); gm && gm->SpawnDiamond()) {
                _state = TimerState::Spawned;
                timer = 0;
            }
            break;
        case TimerState::Spawned:
            // Goes through SetState, unlike the other transitions here, because running out must
            // also remove the diamond and restart the timer for the pause.
            if (timer > LIFETIME)
                SetState(TimerState::TimeOut);
            break;
        case TimerState::DiamondCollected:
        case TimerState::TimeOut:
            if (timer > randomDurationValue)
                _state = TimerState::ReadyToSpawn;
            break;
    }
}

int64_t SpawnDiamondTimer::NextStepMicros(const engine::TimeState& time) const {
    float left = 0;
    switch (_state) {
        case TimerState::NotStarted:
            left = FIRST_DELAY - timer;
            break;
        case TimerState::ReadyToSpawn:
            return 0;
        case TimerState::Spawned:
            left = LIFETIME - timer;
            break;
        case TimerState::DiamondCollected:
        case TimerState::TimeOut:
            left = randomDurationValue - timer;
            break;
    }
    // The timer counts game time, so the remainder is converted to real time: at timer 12 in
    // NotStarted, 3 game seconds are left.
    return time.ScaledToRealMicros(engine::DeadlineWakeMicros(left));
}

// Entering the current state again does nothing, so a repeated report of a collected diamond can't
// restart the pause.
void SpawnDiamondTimer::SetState(TimerState state) {
    if (state == _state)
        return;
    _state = state;
    switch (state) {
        case TimerState::ReadyToSpawn:
            break;
        case TimerState::TimeOut:
            timer = 0;
            if (auto* gm = GameManager::instance())
                gm->RemoveDiamond();
            break;
        default:
            timer = 0;
            break;
    }
}

void SpawnDiamondTimer::OnDiamondCollected() {
    SetState(TimerState::DiamondCollected);
}

// Bypasses SetState, so no diamond is removed from the board here, and the drawn pause length is
// kept.
void SpawnDiamondTimer::Reset() {
    timer = 0;
    _state = TimerState::NotStarted;
}

}  // namespace blendrix
