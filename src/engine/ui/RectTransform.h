#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Layout of a UI element against its parent rectangle (or the canvas), in
// reference pixels with y up as anchors are read: anchor (0,0) is bottom-left.
class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
};

}  // namespace engine
