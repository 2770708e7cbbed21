#pragma once

#include "engine/Component.h"
#include "framework/Saturating.h"

namespace blendrix {

// A booster button next to the preview blocks. Merges charge it; prices rise
// with each paid use in a run. The buttons' look and rules arrive with the boosters.
class ButtonBooster : public engine::Component {
public:
    int matchCount = 0;
    virtual void UpdatePrice(int /*usedCount*/) {}
    virtual void OnMatch() { matchCount = Saturating::Add(matchCount, 1); }
    // A restored run's charge.
    virtual void Restore(int count) { matchCount = count; }
};

}  // namespace blendrix
