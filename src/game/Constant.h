/*
 * Collects the fixed numbers the game code shares. Those named after BoardConstant or BoardTiming
 * are forwarded from the board's own headers, so that both sides agree; change such a value there,
 * not here.
 */
#pragma once

#include <string>

#include "board/BoardConstant.h"
#include "board/BoardTiming.h"

namespace blendrix {

// Board geometry, speeds and limits; fixed at build time. The boosters' prices are
// BoosterRules'.
struct Constant {
    static constexpr float BORDER = 0.2f;
    static constexpr float CAMERA_SIZE = 4.9f;
    static constexpr int MAX_COLLUMN = BoardConstant::COLUMNS;
    static constexpr int MAX_ROW = BoardConstant::ROWS;
    static constexpr float PREVIEW_POS_Y = BoardConstant::SHOT_Y;
    static constexpr float PREVIEW_01_POS_Y = -3.619f;
    static constexpr float PREVIEW_POS_X = 0.0f;
    static constexpr float BLOCKS_HOLDER_START_Y = BoardConstant::HOLDER_START_Y;
    static constexpr float END_POS_Y = BoardConstant::END_LINE_Y;
    static constexpr float ROW_WIDTH = 1.125f;
    static constexpr float ROW_HEIGHT = BoardConstant::ROW_HEIGHT;
    // Four times ROW_WIDTH (4 * 1.125 = 4.5); the two have to change together.
    static constexpr float TOTAL_ROW_WIDTH = 4.5f;
    static constexpr float SPEED = BoardTiming::SPEED;
    static constexpr float GAMEBAR_ANIM_DURATION = 0.25f;
    static constexpr int VIDEO_DIAMOND = 100;
    // Last index Block::MergeColor looks up as a block colour; from 309 on it uses the rainbow's.
    static constexpr int MAX_INDEX = 308;
    static constexpr int RAINBOW_BLOCK = BoardConstant::RAINBOW_BLOCK;
};

}  // namespace blendrix
