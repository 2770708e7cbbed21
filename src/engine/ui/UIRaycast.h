#pragma once

#include "engine/Math.h"

namespace engine {

class GameObject;
class Scene;

// The top-most UI object under `screen` (reference frame, y down): the last
// drawn enabled UIImage or UILabel with raycastTarget on whose rectangle holds
// the point, inside every mask above it and under no group that lets rays
// through, on the highest enabled canvas. nullptr when there is none.
GameObject* RaycastUI(const Scene& scene, Vec2 screen);

}  // namespace engine
