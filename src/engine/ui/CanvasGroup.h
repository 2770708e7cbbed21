#pragma once

#include "engine/Component.h"

namespace engine {

// Opacity and interactivity for a whole UI subtree. Nested groups multiply their
// alpha; either switch turned off by any enabled group above holds for the subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;    // false: Buttons below do not react
    bool blocksRaycasts = true;  // false: everything below is transparent to the pointer
};

}  // namespace engine
