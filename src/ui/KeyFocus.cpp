#include "ui/KeyFocus.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "presentation/SkinManager.h"

namespace blendrix {

namespace {
// Over the input shield and the ad overlay: the ring marks what a key would press.
constexpr int SORTING_ORDER = 1300;

// The root itself counts as under it; a null root gives false.
bool IsUnder(const engine::Transform& t, const engine::Transform* root) {
    for (const engine::Transform* p = &t; p != nullptr; p = p->parent()) {
        if (p == root)
            return true;
    }
    return false;
}

int IndexOf(const std::vector<engine::Button*>& buttons, const engine::Button* b) {
    const auto it = std::find(buttons.begin(), buttons.end(), b);
    return it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin());
}
}  // namespace

KeyFocus* KeyFocus::Build(engine::Scene& scene) {
    engine::Canvas* canvas = engine::CreateCanvas(scene, "KeyFocus", SORTING_ORDER);
    auto* focus = canvas->gameObject().AddComponent<KeyFocus>();
    engine::UIImage* ring =
        engine::CreateImage(scene, "FocusRing", &canvas->transform(), engine::Color::White(),
                            engine::ShapeKind::RoundedRect);
    // The ring lies over the button it marks, so it must not take that button's touches.
    ring->raycastTarget = false;
    ring->thickness = RING_WIDTH;
    ring->gameObject().SetActive(false);
    auto* rect = ring->GetComponent<engine::RectTransform>();
    // Anchor and pivot at the top-left corner are what PlaceRing's coordinates rely on.
    rect->SetAnchors({0, 1});
    rect->pivot = {0, 1};
    focus->ring = ring;
    return focus;
}

void KeyFocus::UpdateTheme() {
    // The bar's text colour is the one every skin makes read on its background; read at
    // every placing, so a skin change needs no call.
    if (ring != nullptr)
        ring->color = SkinManager::CurrentSkinProperty().gBScoreText.WithAlpha(1);
}

void KeyFocus::Hide() {
    visible = false;
    placedOn = nullptr;
    if (ring != nullptr)
        ring->gameObject().SetActive(false);
}

engine::Button* KeyFocus::Settle() {
    const std::vector<engine::Button*> buttons =
        engine::FocusNavigator::Reachable(gameObject().scene());
    if (IndexOf(buttons, focused) < 0)
        focused = Preferred(buttons);
    return focused;
}

engine::Button* KeyFocus::Preferred(const std::vector<engine::Button*>& buttons) const {
    if (buttons.empty())
        return nullptr;
    if (firstChoice) {
        engine::Button* first = firstChoice();
        if (IndexOf(buttons, first) >= 0)
            return first;
    }
    for (engine::Button* b : buttons) {
        if (b->firstFocusable && (bar == nullptr || !IsUnder(b->transform(), bar)))
            return b;
    }
    // Only the bar's buttons, or only controls a stray key must not land on (an ad's close
    // and its link): the ring waits for an arrow or Tab to be moved onto one on purpose.
    return nullptr;
}

void KeyFocus::Move(engine::FocusNavigator::Direction dir) {
    const bool wasVisible = visible && focused != nullptr;
    const std::vector<engine::Button*> buttons =
        engine::FocusNavigator::Reachable(gameObject().scene());
    int at = IndexOf(buttons, focused);
    if (at < 0) {
        focused = Preferred(buttons);
        // An arrow with nowhere to start from starts at the top, on purpose.
        if (focused == nullptr && wasVisible && !buttons.empty())
            focused = buttons.front();
    } else if (wasVisible) {
        std::vector<engine::Rect> rects;
        rects.reserve(buttons.size());
        for (const engine::Button* b : buttons)
            rects.push_back(b->GetComponent<engine::RectTransform>()->GetScreenRect());
        at = engine::FocusNavigator::Step(rects, at, dir);
        if (at >= 0)
            focused = buttons[static_cast<size_t>(at)];
    }
    Show();
}

bool KeyFocus::Next(bool wrap) {
    const std::vector<engine::Button*> buttons =
        engine::FocusNavigator::Reachable(gameObject().scene());
    // A hidden ring counts as -1, so the first Tab lands on button 0. With three buttons and the
    // last focused, next is 3: `wrap` makes it 0, otherwise the ring hides.
    const int at = visible ? IndexOf(buttons, focused) : -1;
    size_t next = static_cast<size_t>(at + 1);
    if (next >= buttons.size() && wrap)
        next = 0;
    // Tested again after the wrap, because in an empty list 0 is out of range too.
    if (next >= buttons.size()) {
        focused = nullptr;
        Hide();
        return false;
    }
    focused = buttons[next];
    visible = true;
    LateUpdate();
    return true;
}

void KeyFocus::Press() {
    if (!visible) {
        Show();
        return;
    }
    engine::Button* b = Settle();
    if (b == nullptr)
        return;
    // Only a button the ring stood on before this key: a key that opened a screen, or a
    // screen that came up under a key, does not also press what the ring lands on there.
    const int64_t frame = engine::Engine::Get().time.frameCount;
    if (b != placedOn || placedFrame >= frame) {
        Show();
        return;
    }
    b->Click();
}

void KeyFocus::Show() {
    visible = true;
    LateUpdate();
}

void KeyFocus::LateUpdate() {
    if (!visible)
        return;
    // With nothing to reach (a switch under way) the ring waits for the next screen.
    engine::Button* b = Settle();
    if (b == nullptr) {
        placedOn = nullptr;
        if (ring != nullptr)
            ring->gameObject().SetActive(false);
        return;
    }
    PlaceRing(*b);
}

void KeyFocus::PlaceRing(engine::Button& button) {
    // A new place for the ring: its list scrolls it into view first.
    if (&button != placedOn) {
        if (engine::ScrollView* list = engine::FocusNavigator::ListOf(button))
            list->ScrollIntoView(button.GetComponent<engine::RectTransform>()->GetScreenRect());
        placedOn = &button;
        placedFrame = engine::Engine::Get().time.frameCount;
    }
    const engine::Rect r = button.GetComponent<engine::RectTransform>()->GetScreenRect();
    // Round buttons get a round ring; others follow their own corners.
    const engine::UIImage* face = button.targetGraphic();
    float radius = 0;
    if (face != nullptr && face->shape == engine::ShapeKind::Circle)
        radius = std::min(r.w, r.h) / 2;
    else if (face != nullptr && face->shape == engine::ShapeKind::RoundedRect)
        radius = face->cornerRadius;
    PlaceRingAround(r, radius);
}

void KeyFocus::MarkArea(const engine::Rect& screen, float radius) {
    visible = false;
    placedOn = nullptr;
    PlaceRingAround(screen, radius);
}

void KeyFocus::PlaceRingAround(const engine::Rect& r, float radius) {
    if (ring == nullptr)
        return;
    const float pad = RING_GAP + RING_WIDTH;
    auto* rect = ring->GetComponent<engine::RectTransform>();
    rect->anchoredPosition = {r.x - pad, -(r.y - pad)};
    rect->sizeDelta = {r.w + 2 * pad, r.h + 2 * pad};
    ring->cornerRadius = radius + pad;
    UpdateTheme();
    ring->gameObject().SetActive(true);
}

}  // namespace blendrix
