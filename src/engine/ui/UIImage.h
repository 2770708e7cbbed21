#pragma once

#include "engine/RenderBackend.h"
#include "engine/graphics/Graphic.h"

namespace engine {

// A UI picture: a coloured shape, optionally cut by a fill amount.
class UIImage : public Graphic {
public:
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    bool raycastTarget = true;  // the hit-test switch
};

}  // namespace engine
