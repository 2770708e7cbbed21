#pragma once

#include "engine/Component.h"

namespace engine {

// Cuts everything below it to its own rectangle, both when drawing and when
// hit-testing, so rows scrolled out of a viewport can neither show nor be tapped.
class RectMask : public Component {};

}  // namespace engine
