#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class RectTransform;

// A vertical scroll rect. `content`, a child of `viewport` (which carries a
// RectMask to clip it), follows the finger and the wheel and stays within bounds:
// its top never below the viewport's top, its bottom never above the viewport's
// bottom once it is taller. After a release it glides on with `inertia`, slowing on
// real time so it also moves while the game is paused.
class ScrollView : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    // How far one line of the wheel moves the content, in content units.
    static constexpr float WHEEL_STEP = 120;
    // The room kept round a control scrolled into view.
    static constexpr float REVEAL_MARGIN = 24;

    RectTransform* viewport = nullptr;
    RectTransform* content = nullptr;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second

    // 1 at the top, 0 at the bottom; 1 when the content fits.
    float normalizedPosition() const;
    void SetNormalizedPosition(float value);
    // How far the content is scrolled down from the top, in content units, and how far it can go.
    float scrollOffset() const;
    float scrollRange() const;
    float velocity() const { return velocity_; }
    bool IsDragging() const { return dragging; }
    void StopMovement() { velocity_ = 0; }
    // Scrolls the least distance that shows all of `screen` (a control in the list, in screen
    // pixels) with a margin; one taller than the view shows its top.
    void ScrollIntoView(const Rect& screen);

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnEndDrag(const PointerEventData& data) override;
    void OnScroll(const ScrollEventData& data) override;
    void Update() override;
    int64_t WakeInMicros(const TimeState&) const override {
        return dragging || velocity_ != 0 ? 0 : NO_WAKE;
    }

private:
    struct Extent {
        float offset = 0;         // content units scrolled down from the top
        float range = 0;          // largest offset
        float pixelsPerUnit = 1;  // screen pixels per content unit
        bool valid = false;
    };
    Extent Measure() const;
    // Moves the content to `offset`, clamped; returns where it went.
    float MoveTo(const Extent& extent, float offset);

    float velocity_ = 0;  // content units per second, positive scrolls down
    float dragSinceUpdate = 0;
    bool dragging = false;
};

}  // namespace engine
