/*
 * Answers which buttons the keyboard can focus and which one an arrow key leads to, keeping no
 * state between calls. Reachable raycasts through the scene's event system to filter the buttons,
 * then puts them in reading order. Step sees only rectangles, so the index it returns has meaning
 * only in the list those rectangles were taken from, in the same order. ListOf ties a button to
 * its scroll list, which lets Reachable keep buttons that are scrolled out of view.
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
#include "engine/ui/ScrollView.h"

namespace engine {

namespace {
// Buttons whose centres differ by less than this share a row of the reading order.
constexpr float ROW_TOLERANCE = 24;

// Climbs from the hit object to the top of its tree, so a hit on a child of `root` counts as a hit
// on `root`. A null hit is under nothing.
bool IsUnder(const GameObject* hit, const GameObject& root) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t != nullptr; t = t->parent()) {
        if (&t->gameObject() == &root)
            return true;
    }
    return false;
}
}  // namespace

// The nearest ScrollView above the button decides alone: when the button is outside that view's
// content the answer is null, even if a list further out holds it.
ScrollView* FocusNavigator::ListOf(const Button& button) {
    for (const Transform* t = button.transform().parent(); t != nullptr; t = t->parent()) {
        if (auto* list = t->gameObject().GetComponent<ScrollView>())
            return list->content != nullptr &&
                           IsUnder(&button.gameObject(), list->content->gameObject())
                       ? list
                       : nullptr;
    }
    return nullptr;
}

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
        // Written as negated comparisons so that a NaN size is dropped along with zero and
        // negative ones.
        if (!(r.w > 0) || !(r.h > 0))
            continue;
        if (IsUnder(events->RaycastTop(r.Center()), b->gameObject())) {
            out.push_back(b);
            continue;
        }
        // Scrolled out of its list's view: reachable while the list is, as a key scrolls to it.
        const ScrollView* list = ListOf(*b);
        // The probe is the centre of the viewport, and a hit on any object below the list will do,
        // such as one of its rows.
        if (list != nullptr && list->viewport != nullptr &&
            IsUnder(events->RaycastTop(list->viewport->GetScreenRect().Center()),
                    list->gameObject()))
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

// An index outside the list, such as -1 for no focus, gives -1.
int FocusNavigator::Step(const std::vector<Rect>& rects, int from, Direction dir) {
    if (from < 0 || from >= static_cast<int>(rects.size()))
        return -1;
    const Vec2 origin = rects[static_cast<size_t>(from)].Center();
    if (dir == Direction::Up || dir == Direction::Down) {
        // The next row of the reading order that way, then the button in it nearest across:
        // no row is stepped over, however far to the side its buttons sit.
        const float sign = dir == Direction::Down ? 1.0f : -1.0f;
        // First pass: the distance to the nearest row that way. Going Down from y 100 with centres
        // at 110, 180, 200 and 300, the 110 is within ROW_TOLERANCE and skipped, so this becomes
        // 80.
        float rowAlong = std::numeric_limits<float>::infinity();
        for (const Rect& r : rects) {
            const float along = sign * (r.Center().y - origin.y);
            if (along >= ROW_TOLERANCE)
                rowAlong = std::min(rowAlong, along);
        }
        int best = -1;
        float bestAcross = std::numeric_limits<float>::infinity();
        for (size_t i = 0; i < rects.size(); ++i) {
            const float along = sign * (rects[i].Center().y - origin.y);
            // Second pass: with 80 as the nearest distance, 80 up to but not including 104 is one
            // row, so 180 and 200 compete on x and 300 is left out. The starting button drops out
            // here too, its distance being 0.
            if (along < ROW_TOLERANCE || along >= rowAlong + ROW_TOLERANCE)
                continue;
            const float across = std::fabs(rects[i].Center().x - origin.x);
            if (across < bestAcross) {
                bestAcross = across;
                best = static_cast<int>(i);
            }
        }
        return best;
    }
    int best = -1;
    float bestScore = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < rects.size(); ++i) {
        if (static_cast<int>(i) == from)
            continue;
        const Vec2 d = rects[i].Center() - origin;
        float along = 0, across = 0;
        switch (dir) {
            case Direction::Left:
                along = -d.x, across = d.y;
                break;
            case Direction::Right:
                along = d.x, across = d.y;
                break;
            case Direction::Up:
                along = -d.y, across = d.x;
                break;
            case Direction::Down:
                along = d.y, across = d.x;
                break;
        }
        // Must lie more than one pixel that way, so buttons stacked at the same x are not sideways
        // neighbours.
        if (!(along > 1))
            continue;
        // A button 100 to the right and level scores 100 and beats one 60 to the right but 30
        // lower, which scores 120. On a tie the earlier index stays.
        const float score = along + 2 * std::fabs(across);
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<int>(i);
        }
    }
    return best;
}

}  // namespace engine
