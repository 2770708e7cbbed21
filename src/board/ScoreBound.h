#pragma once

#include <cmath>
#include <cstdint>

#include "board/BoardConstant.h"

namespace blendrix {

// The highest score the rules let a run of a given length reach; the game services refuse
// anything above it. It is an upper bound, never a likely score: each step below takes the
// most the rules allow.
//
// 1. Shots. A shot flies at least MIN_SHOT_SECONDS and the next one waits for its chain to
//    end, so a run of T seconds holds at most S = floor(T / MIN_SHOT_SECONDS) shots, plus
//    EXTRA_SHOTS: the tutorial's blocks that stay on the board when the run's clock starts,
//    and the shot in flight.
// 2. Merges. Every merge takes one block off the board and only shots put blocks on it, so a
//    run merges at most S times.
// 3. Rainbows. Weigh a block of value v as 2^(v-1) and the rainbow block as 2^9. No merge
//    adds weight (v+v keeps it, 10+10, R+10 and R+R lose 2^9, R+v with v < 10 loses some),
//    each rainbow made loses 2^9, and a shot brings at most 2^(HIGHEST_SHOT_VALUE-1). So a
//    run makes at most S * 2^(HIGHEST_SHOT_VALUE-1) / 2^9 rainbow blocks.
// 4. One merge scores 2 * (value + rainbows - 1) * (chain step + 1), and a merge makes at
//    most the rainbow block's value.
// 5. Chains. Input waits while a chain runs, so a chain of k merges takes k blocks off a
//    board of COLUMNS * ROWS cells: k < COLUMNS * ROWS. Each step merges at least once, so
//    the chain multipliers of its k merges add up to at most k(k+1)/2, that is k times
//    COLUMNS * ROWS / 2 at most.
// Together: score <= S * COLUMNS * ROWS * (RAINBOW_BLOCK - 1 + rainbows).
struct ScoreBound {
    // GameManager::FlightTime's shortest flight.
    static constexpr double MIN_SHOT_SECONDS = 0.07;
    // Five tutorial shots, the shot in flight, and a margin.
    static constexpr int64_t EXTRA_SHOTS = 8;
    // ShootManager hands out values from its bottom limit (1) up to 4 steps above it.
    static constexpr int HIGHEST_SHOT_VALUE = 5;
    // Longer runs are not believed: a stored run does not stay open for a month.
    static constexpr double MAX_RUN_SECONDS = 30.0 * 24 * 3600;

    static int64_t MaxShots(double runSeconds) {
        if (!(runSeconds > 0))
            runSeconds = 0;
        if (runSeconds > MAX_RUN_SECONDS)
            runSeconds = MAX_RUN_SECONDS;
        return static_cast<int64_t>(std::floor(runSeconds / MIN_SHOT_SECONDS)) + EXTRA_SHOTS;
    }

    static int64_t MaxRainbows(int64_t shots) {
        constexpr int64_t shotWeight = int64_t{1} << (HIGHEST_SHOT_VALUE - 1);
        constexpr int64_t rainbowWeight = int64_t{1} << (BoardConstant::RAINBOW_SOURCE - 1);
        return shots * shotWeight / rainbowWeight;
    }

    // At MAX_RUN_SECONDS this stays below 2^53, so it is exact as a double too.
    static int64_t MaxScore(double runSeconds) {
        const int64_t shots = MaxShots(runSeconds);
        constexpr int64_t cells = int64_t{BoardConstant::COLUMNS} * BoardConstant::ROWS;
        return shots * cells * (BoardConstant::RAINBOW_BLOCK - 1 + MaxRainbows(shots));
    }
};

}  // namespace blendrix
