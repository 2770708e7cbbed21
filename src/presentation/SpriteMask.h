#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
struct WorldView;
}

namespace blendrix {

// A rectangle that confines the masked sprites whose sorting order lies in
// backSortingOrder..frontSortingOrder (the light streaks over a tile). Axis-aligned:
// it follows its object's position and scale, not its rotation.
class SpriteMask : public engine::Component {
public:
    engine::Vec2 size{1, 1};  // world units before scale
    int backSortingOrder = 0;
    int frontSortingOrder = 0;

    bool Covers(int sortingOrder) const {
        return sortingOrder >= backSortingOrder && sortingOrder <= frontSortingOrder;
    }
    // The masked area in the reference frame.
    engine::Rect ScreenRect(const engine::WorldView& view) const;
};

}  // namespace blendrix
