#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class StateContinue;

// The "Continue" screen's layout: the countdown ring over the dimmed board, the play-on
// button and the decline link. Its "In" animation starts the countdown when it ends.
StateContinue* BuildContinueScreen(engine::Scene& scene);

}  // namespace blendrix
