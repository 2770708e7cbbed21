#pragma once

#include <memory>

#include "engine/Math.h"
#include "engine/Prefab.h"

namespace engine {
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

namespace blendrix {

class FlashEffect;
class GemEffectManager;
class LightEffect;
class StarHolder;

// Scene data of the board, score and diamond effects: shapes, sizes, colours,
// particle settings and drawing orders. Every pooled one is a template here.
std::unique_ptr<engine::Prefab> MakeMergeEffectTemplate();
std::unique_ptr<engine::Prefab> MakeHammerEffectTemplate();
std::unique_ptr<engine::Prefab> MakeInfEffectTemplate();
std::unique_ptr<engine::Prefab> MakeScoreEffectTemplate();
std::unique_ptr<engine::Prefab> MakeSingleGemTemplate();
std::unique_ptr<engine::Prefab> MakeDiamondSparkleTemplate();

// The light sweep over a tile of `tileSize`, built switched off under `tile`.
FlashEffect* BuildFlashEffect(engine::Scene& scene, engine::Transform* tile, engine::Vec2 tileSize,
                              float cornerRadius);
// The gems' own canvas above the screens, with the burst laid out around the middle.
GemEffectManager* BuildGemEffectManager(engine::Scene& scene, const engine::Prefab* singleGem,
                                        const engine::Prefab* sparkle);
// An ambient twinkle on a screen at `pos` (anchored to the parent's middle).
LightEffect* BuildTwinkle(engine::Scene& scene, engine::Transform* parent, engine::Vec2 pos,
                          float size, engine::Color color);
// Five stars in an arc over `parent`'s origin (a praise, an unlock), switched off.
StarHolder* BuildStarGroup(engine::Scene& scene, engine::Transform* parent, engine::Color color);

}  // namespace blendrix
