#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class StateAdbreak;

// The "AdBreak" screen's layout: over the dimmed board, a card with the video icon, the
// announcement and the bar that fills before the ad. Its "In" animation starts the count
// when it ends.
StateAdbreak* BuildAdBreakScreen(engine::Scene& scene);

}  // namespace blendrix
