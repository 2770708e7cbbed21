#pragma once

#include <functional>
#include <memory>

namespace engine {
class Scene;
}  // namespace engine

namespace blendrix {

struct StoreCheckSettings;

// The launch scene: the remote configuration's fetch, the splash with its spinner, the
// hidden update panel and the SceneLoader that holds `buildGame` back until it may run.
std::unique_ptr<engine::Scene> BuildLaunchScene(
    std::function<std::unique_ptr<engine::Scene>()> buildGame, const StoreCheckSettings& store);

}  // namespace blendrix
