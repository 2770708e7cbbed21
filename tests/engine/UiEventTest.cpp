/*
 * Feeds pointer phases into the engine's input, one per frame, and checks which objects react and
 * in what order. The fixture's constructor makes the canvas that the test objects go on, with
 * Place setting their rectangles in coordinates with y down. Handlers run while frames are
 * stepped, so a test can check the result right after Pointer returns. A second fixture adds a
 * scroll list with a button in it, for the cases where the list and the button compete for the
 * same press.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class UiEventTest : public EngineFixture {
protected:
    UiEventTest() { canvas = CreateCanvas(scene(), "canvas", 0); }

    // At `r` (y down) in the parent's rectangle, pivot in the middle as buttons have it.
    static void Place(Component* c, Rect r) {
        auto* rt = c->GetComponent<RectTransform>();
        rt->SetAnchors({0, 1});
        // Anchored y points up from the top edge, hence the minus sign: {100, 100, 400, 200}
        // becomes (300, -200).
        rt->anchoredPosition = {r.x + r.w / 2, -(r.y + r.h / 2)};
        rt->sizeDelta = {r.w, r.h};
    }
    // Without a parent the button goes straight on the fixture's canvas.
    Button* MakeButton(const std::string& name, Rect r, Transform* parent = nullptr) {
        Button* b =
            CreateButton(scene(), name, parent ? parent : &canvas->transform(), Color::White());
        Place(b, r);
        return b;
    }
    // Records every slot of a PointerEvents as "name:event".
    PointerEvents* Recorder(const std::string& name, Rect r) {
        UIImage* image = CreateImage(scene(), name, &canvas->transform(), Color::White());
        Place(image, r);
        auto* pe = image->gameObject().AddComponent<PointerEvents>();
        // The name is copied into the handlers because they outlive this call; `what` can stay a
        // pointer, as it is given string literals only.
        auto log = [this, name](const char* what) {
            return [this, name, what](const PointerEventData&) {
                events.push_back(name + ":" + what);
            };
        };
        // The slots are plain assignments, so a test can replace one of them afterwards.
        pe->onDown = log("down");
        pe->onDrag = log("drag");
        pe->onUp = log("up");
        pe->onClick = log("click");
        return pe;
    }
    // Steps a frame for each phase, so that a press, a move and a release are never handled
    // together in one frame.
    void Pointer(PointerPhase phase, Vec2 p) {
        eng->input.QueuePointer(phase, p);
        Frames(1);
    }
    void Tap(Vec2 down, Vec2 up) {
        Pointer(PointerPhase::Down, down);
        Pointer(PointerPhase::Up, up);
    }

    Canvas* canvas = nullptr;
    std::vector<std::string> events;
};

// A click needs the release over the button and both the button and its group interactable. Each
// case counts clicks instead of noting one, so a double click event would fail as well.
TEST_F(UiEventTest, ButtonClicksOnceOnlyWhenReleasedOverItAndInteractable) {
    struct Case {
        const char* name;
        std::function<void(Button*)> setup;
        Vec2 release;
        int clicks;
    };
    const Rect area{100, 100, 400, 200};
    const std::vector<Case> cases = {
        {"released over it", [](Button*) {}, {300, 200}, 1},
        {"released near its edge", [](Button*) {}, {102, 102}, 1},
        {"released elsewhere", [](Button*) {}, {700, 700}, 0},
        {"not interactable", [](Button* b) { b->interactable = false; }, {300, 200}, 0},
        {"under a non-interactable group",
         [](Button* b) { b->gameObject().AddComponent<CanvasGroup>()->interactable = false; },
         {300, 200},
         0},
    };
    for (const Case& c : cases) {
        Button* b = MakeButton("button", area);
        int clicks = 0;
        b->onClick.AddListener([&clicks] { ++clicks; });
        // Applied after the listener is added and before the press, so the state already holds
        // when the pointer goes down.
        c.setup(b);
        // Pressed near the edge: the press feedback must not shrink the button away.
        Tap({102, 102}, c.release);
        Frames(2);
        EXPECT_EQ(clicks, c.clicks) << c.name;
        scene().Destroy(&b->gameObject());
        // Lets the destruction take effect before the next case puts its button on the same area.
        Frames(1);
    }
}

// The factor must multiply the object's own scale of 2 and leave z alone, and the release must
// bring back 2, not 1. At double size the button reaches from -100 to 700 in x and from 0 to 400
// in y, so (1000, 1500) is clearly off it.
TEST_F(UiEventTest, ButtonShrinksWhilePressedAndOverIt) {
    Button* b = MakeButton("button", {100, 100, 400, 200});
    b->transform().localScale = {2, 2, 1};
    Pointer(PointerPhase::Down, {300, 200});
    EXPECT_FLOAT_EQ(b->transform().localScale.x, 2 * Button::PRESSED_SCALE);
    EXPECT_FLOAT_EQ(b->transform().localScale.z, 1);
    Pointer(PointerPhase::Move, {1000, 1500});  // slid off
    EXPECT_FLOAT_EQ(b->transform().localScale.x, 2);
    Pointer(PointerPhase::Move, {300, 200});  // and back
    EXPECT_FLOAT_EQ(b->transform().localScale.x, 2 * Button::PRESSED_SCALE);
    Pointer(PointerPhase::Up, {300, 200});
    EXPECT_FLOAT_EQ(b->transform().localScale.x, 2);

    b->interactable = false;
    // A button that cannot be clicked gives no press feedback either.
    Pointer(PointerPhase::Down, {300, 200});
    EXPECT_FLOAT_EQ(b->transform().localScale.x, 2);
}

// The press binds the pointer to `a`, so `b` hears nothing while it is crossed. `a` gets the
// release but no click, since the pointer is no longer over it. The tap afterwards shows that `b`
// does respond to a press of its own.
TEST_F(UiEventTest, DragAndUpGoToThePressedObjectEvenAfterLeavingIt) {
    Recorder("a", {0, 0, 500, 500});
    Recorder("b", {500, 0, 500, 500});
    Pointer(PointerPhase::Down, {100, 100});
    Pointer(PointerPhase::Move, {105, 100});  // no threshold for pointer slots
    Pointer(PointerPhase::Move, {700, 100});  // now over b
    Pointer(PointerPhase::Up, {700, 100});
    EXPECT_EQ(events, (std::vector<std::string>{"a:down", "a:drag", "a:drag", "a:up"}));

    events.clear();
    Tap({700, 100}, {700, 100});
    EXPECT_EQ(events, (std::vector<std::string>{"b:down", "b:up", "b:click"}));
}

TEST_F(UiEventTest, EventsCarryPositionsAndDeltas) {
    PointerEvents* pe = Recorder("a", {0, 0, 500, 500});
    std::vector<PointerEventData> seen;
    // Replaces the recorder's drag handler to keep the full event data.
    pe->onDrag = [&seen](const PointerEventData& d) { seen.push_back(d); };
    Pointer(PointerPhase::Down, {100, 100});
    Pointer(PointerPhase::Move, {130, 90});
    Pointer(PointerPhase::Move, {600, 80});
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].position, Vec2(600, 80));
    // Measured from the previous event, not from the press: 600 - 130 = 470 and 80 - 90 = -10.
    EXPECT_EQ(seen[1].delta, Vec2(470, -10));
    EXPECT_EQ(seen[1].pressPosition, Vec2(100, 100));
    // x = 600 is beyond the right edge at 500, so nothing is hit, although `a` still receives the
    // drag.
    EXPECT_EQ(seen[1].hit, nullptr);
    EXPECT_EQ(seen[0].hit, &pe->gameObject());
}

TEST_F(UiEventTest, PressedObjectDestroyedBeforeTheReleaseGetsNothing) {
    PointerEvents* pe = Recorder("a", {0, 0, 500, 500});
    Pointer(PointerPhase::Down, {100, 100});
    scene().Destroy(&pe->gameObject());
    // The object is gone before the next pointer event, so the move and the release have no
    // receiver and must be dropped.
    Frames(1);
    Pointer(PointerPhase::Move, {120, 100});
    Pointer(PointerPhase::Up, {120, 100});
    EXPECT_EQ(events, std::vector<std::string>{"a:down"});
}

TEST_F(UiEventTest, DownWithoutARelease) {
    Recorder("a", {0, 0, 500, 500});
    Pointer(PointerPhase::Down, {100, 100});
    // A second press first closes the open one with an up but no click, then begins anew. Only the
    // press that is properly released counts as a click.
    Pointer(PointerPhase::Down, {200, 200});  // the release was lost
    Pointer(PointerPhase::Up, {200, 200});
    EXPECT_EQ(events, (std::vector<std::string>{"a:down", "a:up", "a:down", "a:up", "a:click"}));
}

class UiScrollTest : public UiEventTest {
protected:
    UiScrollTest() {
        scroll = CreateScrollView(scene(), "list", &canvas->transform());
        Place(scroll, {0, 200, 1080, 1000});
        // With a viewport of 1000 this leaves a scroll range of 0 to 2000.
        scroll->content->sizeDelta.y = 3000;
        // Fills the top 200 of the content, so at offset 0 it lies between y = 200 and y = 400 on
        // the screen.
        row = MakeButton("row", {0, 0, 1080, 200}, &scroll->content->transform());
        row->onClick.AddListener([this] { ++rowClicks; });
        Frames(1);
    }
    // Spreads the movement evenly over `steps` frames, which must be at least 1, and leaves the
    // pointer down, so the caller has to send the release. A negative `dy` moves the finger up and
    // raises the offset.
    void Drag(Vec2 from, float dy, int steps) {
        Pointer(PointerPhase::Down, from);
        for (int i = 1; i <= steps; ++i)
            Pointer(PointerPhase::Move, {from.x, from.y + dy * float(i) / float(steps)});
    }

    ScrollView* scroll = nullptr;
    Button* row = nullptr;
    int rowClicks = 0;
};

TEST_F(UiScrollTest, DraggingFromAButtonScrollsAndCancelsTheClick) {
    Drag({500, 300}, -30, 1);
    // The full 30 counts, including the part that was needed to recognise the drag.
    EXPECT_NEAR(scroll->scrollOffset(), 30, 1e-3);
    EXPECT_FALSE(row->PressScaleApplied());  // the press was handed over to the list
    Pointer(PointerPhase::Move, {500, 0});
    EXPECT_NEAR(scroll->scrollOffset(), 300, 1e-3);
    Pointer(PointerPhase::Move, {500, 300});  // back down: the row is under the finger again
    // The pointer is over the button again, but the click was given up when scrolling began and
    // must not come back.
    Pointer(PointerPhase::Up, {500, 300});
    EXPECT_NEAR(scroll->scrollOffset(), 0, 1e-3);
    EXPECT_EQ(rowClicks, 0);

    // A small wobble is still a tap.
    scroll->SetNormalizedPosition(1);
    Pointer(PointerPhase::Down, {500, 300});
    // Moving by (4, 5) is too little to start a drag, so the list stays put and the button keeps
    // its press.
    Pointer(PointerPhase::Move, {504, 305});
    Pointer(PointerPhase::Up, {504, 305});
    EXPECT_EQ(rowClicks, 1);
    EXPECT_NEAR(scroll->scrollOffset(), 0, 1e-3);
}

TEST_F(UiScrollTest, ContentStaysInBounds) {
    // Starts below the row, so the press lands on the list's content and not on the button.
    Drag({500, 700}, 600, 2);  // pulling down at the top
    EXPECT_NEAR(scroll->scrollOffset(), 0, 1e-3);
    Pointer(PointerPhase::Up, {500, 1300});
    scroll->SetNormalizedPosition(0);
    EXPECT_NEAR(scroll->scrollOffset(), 2000, 1e-3);
    Drag({500, 700}, -800, 2);
    EXPECT_NEAR(scroll->scrollOffset(), 2000, 1e-3);
    Pointer(PointerPhase::Up, {500, 0});
    scroll->SetNormalizedPosition(0.25f);
    // Position 1 is the top and 0 the bottom, so 0.25 means (1 - 0.25) * 2000 = 1500.
    EXPECT_NEAR(scroll->scrollOffset(), 1500, 1e-3);
    EXPECT_NEAR(scroll->normalizedPosition(), 0.25f, 1e-4);
    scroll->content->sizeDelta.y = 500;  // the list got shorter than the viewport
    // The shorter content is taken into account in the next frame. With nothing to scroll the
    // offset falls back to 0 and the normalized position reads as the top.
    Frames(1);
    EXPECT_NEAR(scroll->scrollOffset(), 0, 1e-3);
    EXPECT_FLOAT_EQ(scroll->normalizedPosition(), 1);
}

TEST_F(UiScrollTest, GlidesAfterAFlickOnRealTimeAndATouchStopsIt) {
    Time::SetTimeScale(0);  // a paused game still scrolls its shop
    // Moves 100 per frame and reaches y = 500, where the release follows at once, so the list
    // still has speed when it is let go.
    Drag({500, 1100}, -600, 6);
    Pointer(PointerPhase::Up, {500, 500});
    const float released = scroll->scrollOffset();
    EXPECT_GT(scroll->velocity(), 0);
    Seconds(0.25);
    const float glided = scroll->scrollOffset();
    EXPECT_GT(glided, released + 50);
    Pointer(PointerPhase::Down, {500, 700});
    EXPECT_FLOAT_EQ(scroll->velocity(), 0);
    Seconds(0.25);
    // The finger is held still, so neither a leftover glide nor the touch itself may move the
    // list.
    EXPECT_NEAR(scroll->scrollOffset(), glided, 1e-3);
    Pointer(PointerPhase::Up, {500, 700});
}

}  // namespace
