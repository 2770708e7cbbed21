#pragma once

#include <memory>

namespace engine {
class Prefab;
}

namespace blendrix {

// The tutorial's pointing hand with the trail that marks the guided column.
std::unique_ptr<engine::Prefab> MakeTutorialHandTemplate();

}  // namespace blendrix
