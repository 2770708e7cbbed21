#pragma once

#include "engine/Component.h"

namespace engine {

// Root of a UI tree. A root canvas covers the whole reference frame whatever its
// own layout says; canvases draw and catch the pointer by sortingOrder, higher on
// top. A canvas inside another one is simply part of its parent, except that
// disabling it hides its subtree.
class Canvas : public Component {
public:
    int sortingOrder = 0;
};

}  // namespace engine
