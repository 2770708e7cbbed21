#pragma once

#include <memory>

namespace engine {
class Scene;
}

namespace blendrix {

// A small scene that shows the engine layer at work: tweened tiles, a label, a button.
std::unique_ptr<engine::Scene> BuildDemoScene();

}  // namespace blendrix
