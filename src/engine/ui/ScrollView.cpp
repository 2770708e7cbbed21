/*
 * Scrolls a list by shifting its content's anchoredPosition.y. Each movement first calls Measure
 * for the current offset and range, then MoveTo, which clamps and writes. During a drag OnDrag
 * adds up the distance moved and Update turns it into a smoothed speed; after the release Update
 * spends that speed as a glide.
 */
#include "engine/ui/ScrollView.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
constexpr float VELOCITY_SMOOTHING = 10;  // per second
constexpr float STOP_SPEED = 1;           // units per second
}  // namespace

// With a viewport 600 units high drawn 300 pixels high, a unit is 0.5 pixels; content 500 pixels
// high whose top is 50 pixels above the view then has offset 100 and range 400. The result stays
// invalid, with zero offset and range, while either transform is missing.
ScrollView::Extent ScrollView::Measure() const {
    Extent e;
    if (viewport == nullptr || content == nullptr)
        return e;
    const Rect view = viewport->GetScreenRect();
    const Rect body = content->GetScreenRect();
    const float unitHeight = viewport->RectHeight();
    e.pixelsPerUnit = unitHeight > 0 && view.h > 0 ? view.h / unitHeight : 1;
    e.offset = (view.y - body.y) / e.pixelsPerUnit;
    e.range = std::max(0.0f, (body.h - view.h) / e.pixelsPerUnit);
    e.valid = true;
    return e;
}

// Needs a valid extent measured since the last move, because it adds the difference to the
// position. That position is y up, so a larger value lifts the content and shows what is further
// down.
float ScrollView::MoveTo(const Extent& extent, float offset) {
    const float target = mathf::Clamp(offset, 0, extent.range);
    content->anchoredPosition.y += target - extent.offset;
    return target;
}

float ScrollView::scrollOffset() const {
    return Measure().offset;
}

float ScrollView::scrollRange() const {
    return Measure().range;
}

float ScrollView::normalizedPosition() const {
    const Extent e = Measure();
    if (!e.valid || e.range <= 0)
        return 1;
    return mathf::Clamp01(1 - e.offset / e.range);
}

void ScrollView::SetNormalizedPosition(float value) {
    // A NaN that reached anchoredPosition would stay there, since MoveTo only adds to it.
    if (!std::isfinite(value)) {
        Log::Warning("ScrollView: ignoring a normalized position that is not a number");
        return;
    }
    const Extent e = Measure();
    if (!e.valid)
        return;
    MoveTo(e, (1 - mathf::Clamp01(value)) * e.range);
    velocity_ = 0;
}

void ScrollView::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = 0;  // a touch stops a gliding list
}

void ScrollView::OnBeginDrag(const PointerEventData&) {
    dragging = true;
    dragSinceUpdate = 0;
}

void ScrollView::OnDrag(const PointerEventData& data) {
    if (!dragging)
        return;
    const Extent e = Measure();
    if (!e.valid)
        return;
    // A finger moving up (negative y) scrolls further down the list.
    const float moved = MoveTo(e, e.offset - data.delta.y / e.pixelsPerUnit);
    // Counts the distance really moved, so pulling against an end builds up no speed.
    dragSinceUpdate += moved - e.offset;
}

void ScrollView::OnEndDrag(const PointerEventData&) {
    dragging = false;
    if (!inertia)
        velocity_ = 0;
}

void ScrollView::OnScroll(const ScrollEventData& data) {
    if (dragging)
        return;  // the finger has it
    const Extent e = Measure();
    if (!e.valid)
        return;
    velocity_ = 0;
    MoveTo(e, e.offset + data.lines * WHEEL_STEP);
}

void ScrollView::ScrollIntoView(const Rect& screen) {
    const Extent e = Measure();
    if (!e.valid || dragging)
        return;
    const Rect view = viewport->GetScreenRect();
    const float margin = REVEAL_MARGIN * e.pixelsPerUnit;
    float offset = e.offset;
    // At one pixel per unit, a control from 320 to 360 in a view from 0 to 300 needs 384 with its
    // margin, so the offset grows by 84.
    if (screen.y + screen.h + margin > view.y + view.h)
        offset += (screen.y + screen.h + margin - (view.y + view.h)) / e.pixelsPerUnit;
    // The top wins when both ends are out: a tall control is read from its top.
    const float shifted = screen.y - (offset - e.offset) * e.pixelsPerUnit;  // its top by now
    const float topOut = view.y - (shifted - margin);
    if (topOut > 0)
        offset -= topOut / e.pixelsPerUnit;
    velocity_ = 0;
    MoveTo(e, offset);
}

void ScrollView::Update() {
    const float dt = Time::unscaledDeltaTime();
    if (dragging) {
        if (dt > 0) {
            const float speed = dragSinceUpdate / dt;
            // A 0.02 s frame moves the speed a fifth of the way to the latest one, so a single
            // jerky frame does not set the glide.
            velocity_ = mathf::Lerp(velocity_, speed, dt * VELOCITY_SMOOTHING);
        }
        dragSinceUpdate = 0;
        return;
    }
    const Extent e = Measure();
    if (!e.valid)
        return;
    if (!inertia || velocity_ == 0 || !(dt > 0)) {
        MoveTo(e, e.offset);  // keeps the content in bounds when it shrinks
        return;
    }
    // The power of dt makes the slowing the same at any frame rate: two half-second frames keep as
    // much speed as one full second.
    velocity_ *= std::pow(mathf::Clamp01(decelerationRate), dt);
    // Decay alone only creeps towards zero, and WakeInMicros asks for updates until the speed is
    // exactly zero.
    if (std::fabs(velocity_) < STOP_SPEED)
        velocity_ = 0;
    const float wanted = e.offset + velocity_ * dt;
    // Exact comparison works because an offset within range should come back from the clamp
    // unchanged.
    if (MoveTo(e, wanted) != wanted)
        velocity_ = 0;  // hit an end
}

}  // namespace engine
