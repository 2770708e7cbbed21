#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace blendrix {

class StateGame;

// The "Game" screen's layout, under `canvas`: the tap-to-play sign over a dimming layer,
// and on top the invisible touch panel every board touch comes through.
StateGame* BuildGameScreen(engine::Scene& scene, engine::Transform* canvas);

}  // namespace blendrix
