#pragma once

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace blendrix {

class MoreGamesContainer;

// The row of the publisher's other games under the pause menu: one picture button per
// game, each invisible until its picture has arrived.
MoreGamesContainer* BuildMoreGamesPanel(engine::Scene& scene, engine::Transform* parent);

}  // namespace blendrix
