#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

class Button;
class Scene;

// Keyboard focus over the UI: which buttons a key may reach, and which one an
// arrow moves to. Plain queries; the caller keeps the focus and draws its ring.
class FocusNavigator {
public:
    enum class Direction { Left, Right, Up, Down };

    // The buttons a pointer could press right now: interactable, and the top hit at
    // their own centre (so a screen covered by another, or a shielded switch, offers
    // none). Reading order: top to bottom, then left to right.
    static std::vector<Button*> Reachable(const Scene& scene);
    // The rectangle nearest to `rects[from]` in `dir`, or -1 when there is none
    // that way. Off-axis distance counts double, so a step stays in its row or column.
    static int Step(const std::vector<Rect>& rects, int from, Direction dir);
};

}  // namespace engine
