#pragma once

namespace engine {
class Canvas;
class Scene;
}  // namespace engine

namespace blendrix {

class BoosterTarget;
struct GameParts;

// The two booster buttons beside the preview blocks, their overlay and the flying
// tools; they ask `target` (the game controller) and go into `parts`. `bar` is the top
// bar's canvas.
void BuildBoosters(engine::Scene& scene, BoosterTarget& target, GameParts& parts,
                   engine::Canvas* bar);

}  // namespace blendrix
