#pragma once

#include <vector>

#include "engine/Math.h"

namespace engine {

class Button;
class Scene;
class ScrollView;

// Keyboard focus over the UI: which buttons a key may reach, and which one an
// arrow moves to. Plain queries; the caller keeps the focus and draws its ring.
class FocusNavigator {
public:
    enum class Direction { Left, Right, Up, Down };

    // The buttons a pointer could press right now: interactable, and the top hit at
    // their own centre (so a screen covered by another, or a shielded switch, offers
    // none); a button scrolled out of its list's view counts while the list itself is
    // reachable. Reading order: top to bottom, then left to right.
    static std::vector<Button*> Reachable(const Scene& scene);
    // The rectangle `dir` leads to from `rects[from]`, or -1 when there is none that way.
    // Up and Down go to the next row of the reading order (buttons level within a few
    // pixels), to its button nearest across; Left and Right to the nearest one that way,
    // off-axis distance counting double so a step stays in its row.
    static int Step(const std::vector<Rect>& rects, int from, Direction dir);
    // The scroll list whose content holds `button`, or null.
    static ScrollView* ListOf(const Button& button);
};

}  // namespace engine
