#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class GameState;

// The "RateUs" screen. Until the rating prompt exists its name opens a screen that goes
// straight back to play.
GameState* BuildRateUsScreen(engine::Scene& scene);

}  // namespace blendrix
