#pragma once

#include "engine/Component.h"

namespace engine {

// Opacity and interactivity for a whole UI subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine
