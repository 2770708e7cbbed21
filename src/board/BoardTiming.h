#pragma once

#include <algorithm>

namespace blendrix {

// How long each step of a shot, a merge chain and a booster takes, in seconds. The game
// controller waits and tweens by these; ModelRun schedules the same steps on its model of
// the game's clock, so a run on the model and the game keep step frame for frame.
// Game time (stopped while a screen freezes the board) unless a name says real time.
struct BoardTiming {
    // The shot flies at SPEED world units a second, between FLIGHT_MIN and FLIGHT_MAX.
    static constexpr float SPEED = 40.0f;
    static constexpr float FLIGHT_MIN = 0.07f;
    static constexpr float FLIGHT_MAX = 1.0f;
    static float FlightTime(float distance) {
        return std::clamp(distance / SPEED, FLIGHT_MIN, FLIGHT_MAX);
    }
    // Real time: the next block moves up into the shooter; no shot leaves before.
    static constexpr float PREVIEW_MOVE = 0.17f;

    // A merge's bounce: two steps, then (a rainbow block made) its sweep, after which the
    // compliment is due. Longer than the bounce, the shift step waits PASS_WAIT, and
    // RAINBOW_WAIT more when a rainbow block may appear.
    static constexpr float MERGE_BOUNCE = 0.1f;
    static constexpr float RAINBOW_SWEEP = 0.3f;
    static constexpr float RAINBOW_WAIT = 0.6f;
    static constexpr float PASS_WAIT = 0.3f;
    // Blocks that close a gap slide up over SHIFT_MOVE; the next pass comes SHIFT_SETTLE
    // after the shift, or ShiftPause after a pass that moved nothing.
    static constexpr float SHIFT_MOVE = 0.15f;
    static constexpr float SHIFT_SETTLE = 0.16f;
    static float ShiftPause(int sameTimeMerges) {
        static constexpr float waits[] = {0.06f, 0.05f, 0.04f, 0.03f, 0.02f, 0.01f};
        return waits[std::clamp(sameTimeMerges, 0, 5)];
    }

    // Real time: the hammer flies to the block, strikes (the diamond is paid out), and
    // the block is gone; the payment follows a moment later.
    static constexpr float HAMMER_FLY = 1.0f;
    static constexpr float HAMMER_STRIKE = 0.25f;
    static constexpr float HAMMER_PAY = 0.2f;
    // Real time: the spanner flies to each block and spins it; then, in game time, the
    // values change hands and show.
    static constexpr float SPANNER_FLY = 1.0f;
    static constexpr float SPANNER_SPIN = 0.2f;
    static constexpr float SWAP_SETTLE = 0.3f;
    static constexpr float SWAP_SHOW = 0.7f;

    // Time mode: from a block crossing the end line to the run's end.
    static constexpr float END_BLINK = 0.8f;
    // Real time: the tap-to-play sign fades, then play starts.
    static constexpr float TAP_TO_PLAY = 0.2f;
    // The second chance: the board rises back to its start, then the clearing.
    static constexpr float CONTINUE_RISE = 0.3f;
    static constexpr float CONTINUE_CLEAR = 0.5f;
};

}  // namespace blendrix
