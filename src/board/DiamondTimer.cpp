/*
 * Paces the board's diamonds as a small state machine over one shared timer. Step adds the frame's
 * time, moves the state on when its wait is over and answers with what the owner has to do. The
 * owner must confirm a placed diamond with OnSpawned, or the next step asks for one again.
 */
#include "board/DiamondTimer.h"

namespace blendrix {

void DiamondTimer::Start(float pauseSeconds) {
    state = TimerState::NotStarted;
    timer = 0;
    pause = pauseSeconds;
}

DiamondTimer::Due DiamondTimer::Step(float dt) {
    timer += dt;
    switch (state) {
        case TimerState::NotStarted:
            // The timer keeps counting: the first try comes in the next frame.
            if (timer > FIRST_DELAY)
                state = TimerState::ReadyToSpawn;
            return Due::Nothing;
        case TimerState::ReadyToSpawn:
            return Due::TrySpawn;
        case TimerState::Spawned:
            if (timer > LIFETIME) {
                SetState(TimerState::TimeOut);
                return Due::Vanish;
            }
            return Due::Nothing;
        case TimerState::DiamondCollected:
        case TimerState::TimeOut:
            // With a pause of 12 s, the first step that takes the timer past 12 only makes the
            // state ready; the step after it asks for the diamond.
            if (timer > pause)
                state = TimerState::ReadyToSpawn;
            return Due::Nothing;
    }
    return Due::Nothing;
}

void DiamondTimer::OnSpawned() {
    state = TimerState::Spawned;
    timer = 0;
}

void DiamondTimer::SetState(TimerState next) {
    if (next == state)
        return;
    state = next;
    // The other states time their own length and so start from 0; ReadyToSpawn times nothing.
    if (next != TimerState::ReadyToSpawn)
        timer = 0;
}

void DiamondTimer::Reset() {
    timer = 0;
    state = TimerState::NotStarted;
}

float DiamondTimer::SecondsToNextChange() const {
    switch (state) {
        case TimerState::NotStarted:
            return FIRST_DELAY - timer;
        case TimerState::ReadyToSpawn:
            return 0;
        case TimerState::Spawned:
            return LIFETIME - timer;
        case TimerState::DiamondCollected:
        case TimerState::TimeOut:
            return pause - timer;
    }
    return 0;
}

}  // namespace blendrix
