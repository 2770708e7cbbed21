/*
 * Turns a scene's buttons into keyboard focus candidates and picks the neighbour an arrow moves
 * to. Reachable asks the pointer's own raycast, so focus obeys the same covering rules as a press.
 * Step sees bare rectangles and answers with an index into them, so a caller must keep its
 * rectangles in the order of its buttons. Neither keeps state between calls.
 */
#include "engine/ui/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Buttons whose centres differ by less than this share a row of the reading order.
constexpr float ROW_TOLERANCE = 24;

bool IsUnder(const GameObject* hit, const Button* button) {
    // Climbs from the hit through its parents, so a hit on a child of the button counts as the
    // button. A null hit gives false.
    for (const Transform* t = hit ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (&t->gameObject() == &button->gameObject())
            return true;
    }
    return false;
}
}  // namespace

std::vector<Button*> FocusNavigator::Reachable(const Scene& scene) {
    std::vector<Button*> out;
    const EventSystem* events = EventSystem::CurrentIn(scene);
    if (events == nullptr)
        return out;
    std::vector<Button*> all;
    scene.FindObjectsOfType<Button>(all);
    for (Button* b : all) {
        const auto* rect = b->GetComponent<RectTransform>();
        if (!b->IsInteractable() || rect == nullptr)
            continue;
        const Rect r = rect->GetScreenRect();
        // The negated form also drops a NaN size, which `<= 0` would let through.
        if (!(r.w > 0) || !(r.h > 0))
            continue;
        if (IsUnder(events->RaycastTop(r.Center()), b))
            out.push_back(b);
    }
    std::stable_sort(out.begin(), out.end(), [](const Button* a, const Button* b) {
        const Vec2 ca = a->GetComponent<RectTransform>()->GetScreenRect().Center();
        const Vec2 cb = b->GetComponent<RectTransform>()->GetScreenRect().Center();
        if (std::fabs(ca.y - cb.y) >= ROW_TOLERANCE)
            return ca.y < cb.y;
        return ca.x < cb.x;
    });
    return out;
}

int FocusNavigator::Step(const std::vector<Rect>& rects, int from, Direction dir) {
    // Covers an empty list too, where no index is valid.
    if (from < 0 || from >= static_cast<int>(rects.size()))
        return -1;
    const Vec2 origin = rects[static_cast<size_t>(from)].Center();
    int best = -1;
    float bestScore = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (static_cast<int>(i) == from)
            continue;
        const Vec2 d = rects[i].Center() - origin;
        float along = 0, across = 0;
        switch (dir) {
            case Direction::Left: along = -d.x, across = d.y; break;
            case Direction::Right: along = d.x, across = d.y; break;
            case Direction::Up: along = -d.y, across = d.x; break;
            case Direction::Down: along = d.y, across = d.x; break;
        }
        // Only centres more than 1 unit ahead qualify, which leaves out those level with the
        // origin or behind it.
        if (!(along > 1))
            continue;
        // Going Right, a centre 100 across and 10 down scores 120 and beats one 60 across and 40
        // down, which scores 140. On a tie the lower index wins.
        const float score = along + 2 * std::fabs(across);
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace engine
