#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace blendrix {

// The streak an absorbed block leaves as it is pulled into the block that survives
// the merge. The template draws it pointing down (towards a survivor below); Init
// turns it towards the real survivor and tints it from the survivor's colour to the
// merged value's. Its clip runs on game time, so it freezes with the board, and its
// end hands the object back to the pool.
class MergeEffect : public engine::Component {
public:
    static constexpr float CLIP_SECONDS = 0.4f;
    static constexpr float COLOR_SECONDS = 0.3f;
    // A colour index from here on shows the infinite block's colour.
    static constexpr int MAX_INDEX = 308;
    static constexpr float ALIGN_TOLERANCE = 0.1f;

    // Tinted with the value's colour; their opacity lives in their gradient stops.
    std::vector<engine::SpriteRenderer*> renders;
    // The clip's parts, posed from its progress (see Pose).
    engine::SpriteRenderer* ghost = nullptr;   // the absorbed tile, shrinking as it goes
    engine::SpriteRenderer* streak = nullptr;  // from the absorbed cell to the survivor
    engine::SpriteRenderer* core = nullptr;    // the streak's white middle
    engine::SpriteRenderer* impact = nullptr;  // the survivor lighting up as it lands
    float tileWidth = 1, tileHeight = 0.5f;
    float rowReach = 0.61875f;  // one row: the streak's length until Init measures it

    // The caller passes the surviving block's world position and value index, and the
    // number of cells absorbed in this merge; the effect must already stand at the
    // absorbed cell.
    void Init(engine::Vec3 survivorPosition, int survivorIndex, int offset);
    // The clip's end.
    void OnFinishAnim();

    void OnEnable() override;

    // The rotation that points the effect at `survivor` from `effect`, or `current`
    // when the two are closer than the tolerance on both axes.
    static float RotationTowards(engine::Vec3 effect, engine::Vec3 survivor, float current);
    // The clip at `t` (0..1): the ghost slides into the survivor and shrinks, the streak
    // follows it, the impact flares and everything fades.
    void Pose(float t);

private:
    void StartClip();
    float reach = 0.61875f;
};

}  // namespace blendrix
