/*
 * Steps the diamond rules with frame time and turns what falls due into a spawn or a removal on
 * the game manager. Without a manager the timer still runs, but the board is not touched.
 */
#include "game/SpawnDiamondTimer.h"

#include "engine/Random.h"
#include "engine/Time.h"
#include "game/GameManager.h"

namespace blendrix {

void SpawnDiamondTimer::Start() {
    // Drawn once: the pause stays the same for as long as the app runs.
    const float pause =
        drawn ? timer.Pause()
              : engine::Random::RangeFloat(randomDurationRange.x, randomDurationRange.y);
    drawn = true;
    timer.Start(pause);
}

void SpawnDiamondTimer::_Update() {
    GameManager* gm = GameManager::instance();
    switch (timer.Step(engine::Time::deltaTime())) {
        case DiamondTimer::Due::TrySpawn:
            // The timer hears of a spawn only if one succeeded.
            if (gm && gm->SpawnDiamond())
                timer.OnSpawned();
            break;
        case DiamondTimer::Due::Vanish:
            if (gm)
                gm->RemoveDiamond();
            break;
        case DiamondTimer::Due::Nothing:
            break;
    }
}

int64_t SpawnDiamondTimer::NextStepMicros(const engine::TimeState& time) const {
    // A spawn is waiting for its chance, so every frame must run.
    if (timer.State() == TimerState::ReadyToSpawn)
        return 0;
    return time.ScaledToRealMicros(engine::DeadlineWakeMicros(timer.SecondsToNextChange()));
}

void SpawnDiamondTimer::SetState(TimerState state) {
    // Compared before the timer changes, so setting TimeOut twice removes the diamond once.
    const bool vanishes = state == TimerState::TimeOut && timer.State() != state;
    timer.SetState(state);
    if (vanishes) {
        if (GameManager* gm = GameManager::instance())
            gm->RemoveDiamond();
    }
}

}  // namespace blendrix
