#pragma once

namespace blendrix {

// The board's size, limits and the geometry its rules are written against.
struct BoardConstant {
    static constexpr int COLUMNS = 4;
    static constexpr int ROWS = 20;
    // Value of the rainbow block, made by merging two 10s; it merges with anything.
    static constexpr int RAINBOW_BLOCK = 11;
    static constexpr int RAINBOW_SOURCE = 10;
    // From this row on, a shot is taken only when it merges with the block below at once.
    static constexpr int SHOT_LIMIT_ROW = 10;
    // A cell's height (world units): row r hangs r rows below the holder.
    static constexpr float ROW_HEIGHT = 0.61875f;
    // The holder's start and highest place (world y).
    static constexpr float HOLDER_START_Y = 3.422f;
    // Time mode: a number block below this height ends the run; a little above it, the alert.
    static constexpr float END_LINE_Y = -2.6f;
    static constexpr float ALERT_LINE_Y = END_LINE_Y + 0.75f;
    // Where a shot leaves from (world y): the block to shoot waits there.
    static constexpr float SHOT_Y = -2.924f;
};

}  // namespace blendrix
