#pragma once

#include "ui/ScreenKit.h"

namespace blendrix {

class BlockUI;

// A flat block for the screens that show sample values (rules, records): tile, value
// 10's gloss, number and rainbow, as on the board. The caller sets its value.
class SampleBlock {
public:
    static BlockUI* Build(engine::Scene& scene, engine::Transform* parent, const kit::Box& box);
};

}  // namespace blendrix
