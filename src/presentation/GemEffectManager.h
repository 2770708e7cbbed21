#pragma once

#include <vector>

#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"

namespace engine {
class Prefab;
class RectTransform;
}  // namespace engine

namespace blendrix {

class GemEffect;

// Gems flying to the diamond counter: a burst for a reward, or one gem from a point on
// the board. Lives on its own canvas above the screens. Real time throughout, so a
// reward during a pause still plays out.
class GemEffectManager : public MonoSingleton<GemEffectManager> {
public:
    static constexpr float BURST_STEP_SECONDS = 0.05f;
    static constexpr int FEWER_GEMS = 5;  // the plain compliment reward

    std::vector<GemEffect*> gems;                // the burst, in play order
    const engine::Prefab* gemPrefab = nullptr;   // a single gem
    engine::RectTransform* gemParent = nullptr;  // holds single gems and sparkles
    const engine::Prefab* diamondParticalPrefab = nullptr;
    // Where single gems land: the top bar's diamond counter (gemParent when unset).
    engine::RectTransform* gemTarget = nullptr;

    void DoAnimGem(engine::RectTransform* target, bool isLessThanNormal);
    void DoAnimSingleGem(engine::Vec3 pos);
    // How many gems a burst flies; the counter rolls up for as long as they arrive.
    int BurstGemCount(bool isLessThanNormal) const;
    // A sparkle centred on `screen` (reference pixels).
    void SpawnSparkle(engine::Vec2 screen);

private:
    engine::Routine C_DoAnimGem(engine::RectTransform* target, int count);
};

}  // namespace blendrix
