#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/FocusNavigator.h"

namespace engine {
class Button;
class Scene;
class Transform;
class UIImage;
}  // namespace engine

namespace blendrix {

// Keyboard focus over the buttons of the screen on top, and its ring. The ring shows
// only once a key has been used and hides at the next touch. When the focused button
// can no longer be reached (its screen left, a shield over it) the focus moves to the
// first button that can.
class KeyFocus : public engine::Component {
public:
    static constexpr float RING_WIDTH = 6;  // reference px
    static constexpr float RING_GAP = 8;    // between the button's edge and the ring

    // --- set by the scene builder ---
    engine::UIImage* ring = nullptr;
    // The top bar: its buttons are over every screen, so the ring starts on the screen's own.
    engine::Transform* bar = nullptr;
    // The screen's own first choice, when it has one (the pause menu's is the way back).
    std::function<engine::Button*()> firstChoice;

    // Builds the ring on a canvas of its own over every screen.
    static KeyFocus* Build(engine::Scene& scene);

    bool Visible() const { return visible; }
    engine::Button* Focused() const { return visible ? focused : nullptr; }
    void Hide();
    // Keys are in use: the ring goes to the focused button, or the first one a key can
    // reach, as soon as there is one.
    void Show();
    // A new screen: the ring starts over on its first choice.
    void Forget() {
        focused = nullptr;
        placedOn = nullptr;
    }
    // An arrow: the first shows the ring on a button, later ones move it.
    void Move(engine::FocusNavigator::Direction dir);
    // Tab: the next button in reading order. Past the last one it starts again at the first
    // with `wrap`, else the ring hides and this returns false.
    bool Next(bool wrap);
    // Enter: presses the focused button once the ring has stood on it since an earlier frame;
    // otherwise (no ring yet, or the ring only now coming to it) it only shows the ring.
    void Press();
    // The ring round a screen rectangle that is no button (a block a booster may pick);
    // the button focus is kept for later, and Hide or Show moves the ring on.
    void MarkArea(const engine::Rect& screen, float radius);
    void LateUpdate() override;

private:
    // `focused` when it can still be reached, else the first reachable button (or null).
    engine::Button* Settle();
    engine::Button* Preferred(const std::vector<engine::Button*>& buttons) const;
    void PlaceRing(engine::Button& button);
    void PlaceRingAround(const engine::Rect& screen, float radius);
    void UpdateTheme();

    engine::Button* focused = nullptr;
    bool visible = false;
    // The button the ring stands on, and the frame it got there.
    engine::Button* placedOn = nullptr;
    int64_t placedFrame = 0;
};

}  // namespace blendrix
