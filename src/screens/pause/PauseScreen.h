#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class StatePause;

// The "Pause" screen's layout: a card over the dimmed, frozen board with a restart and
// a grid of settings and menu tiles.
StatePause* BuildPauseScreen(engine::Scene& scene);

}  // namespace blendrix
