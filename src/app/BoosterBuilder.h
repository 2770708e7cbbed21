#pragma once

namespace engine {
class Canvas;
class Scene;
}  // namespace engine

namespace blendrix {

class GameManager;

// The two booster buttons beside the preview blocks, their overlay and the flying
// tools; wires them to the game controller. `bar` is the top bar's canvas.
void BuildBoosters(engine::Scene& scene, GameManager& gm, engine::Canvas* bar);

}  // namespace blendrix
