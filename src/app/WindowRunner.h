#pragma once

namespace blendrix {

struct Options;

// Opens the window (or SDL's offscreen driver for screenshots) and runs the game
// until the player closes it. Returns the process exit status.
int RunWindowed(const Options& options);

}  // namespace blendrix
