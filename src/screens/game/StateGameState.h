#pragma once

namespace blendrix {

// The play-field screen's own sub-state.
enum class StateGameState { None = 0, StartFrom = 1, TapToPLay = 2, Play = 3 };

}  // namespace blendrix
