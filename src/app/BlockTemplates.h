#pragma once

#include <memory>

#include "engine/Prefab.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace blendrix {

class NotBlock;

// The board's object templates (scene data: shapes, sizes, colours, orders).
struct BlockTemplates {
    std::unique_ptr<engine::Prefab> block, verticalLine, mergeEffect, confetti;
    // The effects' own templates (app/EffectTemplates): hammer burst, rings, score pop,
    // the single flying gem and the sparkle where gems land.
    std::unique_ptr<engine::Prefab> hammerEffect, infEffect, scoreEffect, gem, gemSparkle;
};
BlockTemplates MakeBlockTemplates();
// The ghost, made a child of `holder` (local positions are the holder's space).
NotBlock* BuildNotBlock(engine::Scene& scene, engine::Transform* holder);

}  // namespace blendrix
