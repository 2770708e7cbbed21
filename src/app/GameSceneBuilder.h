#pragma once

#include <memory>
#include <vector>

#include "presentation/SkinProperty.h"

namespace engine {
class Prefab;
class Scene;
}  // namespace engine

namespace blendrix {

struct BlockTemplates;

// Lays out the game scene: camera, board, lanes, preview slots, ghost, limit line,
// score labels, the play-field screen with its tap-to-play sign and touch panel.
// `templates` must outlive the scene (the pool keys its pools by them).
std::unique_ptr<engine::Scene> BuildGameScene(const BlockTemplates& templates,
                                              const engine::Prefab* tutorialHand,
                                              const std::vector<SkinProperty>& skins);

}  // namespace blendrix
