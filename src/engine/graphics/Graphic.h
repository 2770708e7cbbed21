#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// Anything drawn with a colour: sprites, world texts, UI images and labels.
// Fades and colour tweens work on this.
class Graphic : public Component {
public:
    Color color = Color::White();
};

}  // namespace engine
