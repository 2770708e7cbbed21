/*
 * Checks the screen rectangles that RectTransform computes, by building small UI trees on a canvas
 * and comparing GetScreenRect with hand-worked numbers. A table of cases runs through one loop:
 * each builds a canvas, an optional parent and an element, applies a Layout to them, then compares
 * the result. The numbers assume a 1080 by 1920 screen. Layout values count y upward, as anchors
 * do, while expected rectangles count y downward from the top left. Two further tests cover the
 * root canvas, plain objects in the chain, local sizes and corner offsets.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The defaults give a 100 by 100 box centred on its parent, so a case spells out only the leading
// fields it changes. Aggregate initialisation goes by position, so reordering these fields would
// silently change every table row.
struct Layout {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 position;
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    float scale = 1;

    // The object must already have a RectTransform, since the pointer is used unchecked. Scale
    // goes to the Transform and not to the rectangle, which lets the cases tell size and scale
    // apart.
    void ApplyTo(GameObject* go) const {
        auto* rt = go->GetComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->anchoredPosition = position;
        rt->sizeDelta = size;
        rt->pivot = pivot;
        go->transform().localScale = {scale, scale, 1};
    }
};

struct RectCase {
    const char* name;
    // Empty means the element hangs directly from the canvas.
    std::optional<Layout> parent;  // between the canvas and the element
    Layout element;
    Rect expected;  // reference frame, y down
};

// Compares within a thousandth of a pixel, because anchors and scales go through float arithmetic.
// The label names the failing table row.
void ExpectRect(const Rect& got, const Rect& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.w, want.w, 1e-3) << what;
    EXPECT_NEAR(got.h, want.h, 1e-3) << what;
}

// On a stretched axis the size is added to the anchored span: 1080 - 40 gives a width of 1040 and,
// with the pivot in the middle, a left edge at 20. The y anchors coincide, so there 200 is the
// plain height, hanging down from the top edge.
const Layout TOP_BAR{{0, 1}, {1, 1}, {0, 0}, {-40, 200}, {0.5f, 1}};
const Layout HALF_SCALE_PANEL{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400}, {0.5f, 0.5f}, 0.5f};

// Two rows traced. "Nested in a parent": the bar's centre is (540, 100), moving 10 right and 20 up
// gives (550, 80), and taking off half of 100 by 50 gives (500, 55). "Parent scale": the offset of
// 100 is halved to 50, so the centre is (590, 960), and the 100 box shrinks to 50, which puts its
// corner at (565, 935).
const RectCase RECT_CASES[] = {
    {"centred default", {}, {}, {490, 910, 100, 100}},
    {"stretched", {}, {{0, 0}, {1, 1}, {0, 0}, {0, 0}}, {0, 0, 1080, 1920}},
    {"top-left corner, y up",
     {},
     {{0, 1}, {0, 1}, {20, -30}, {200, 100}, {0, 1}},
     {20, 30, 200, 100}},
    {"bottom-right corner",
     {},
     {{1, 0}, {1, 0}, {-10, 10}, {100, 50}, {1, 0}},
     {970, 1860, 100, 50}},
    {"stretched across the top with margins", {}, TOP_BAR, {20, 0, 1040, 200}},
    {"pivot moves the box, not the anchor",
     {},
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0}},
     {540, 860, 100, 100}},
    {"nested in a parent",
     TOP_BAR,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}},
     {500, 55, 100, 50}},
    {"nested stretch fills the parent",
     TOP_BAR,
     {{0, 0}, {1, 1}, {0, 0}, {0, 0}},
     {20, 0, 1040, 200}},
    {"own scale around the pivot",
     {},
     {{0, 1}, {0, 1}, {0, 0}, {200, 100}, {0, 1}, 0.5f},
     {0, 0, 100, 50}},
    {"parent scale around the parent's pivot",
     HALF_SCALE_PANEL,
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}},
     {565, 935, 50, 50}},
    {"negative size collapses",
     {},
     {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-50, 80}},
     {540, 920, 0, 80}},
};

class UiLayoutTest : public EngineFixture {};

TEST_F(UiLayoutTest, ScreenRectsFollowAnchorsPivotsAndScale) {
    for (const RectCase& c : RECT_CASES) {
        Canvas* canvas = CreateCanvas(scene(), "canvas", 0);
        Transform* parent = &canvas->transform();
        if (c.parent) {
            GameObject* p = CreateUIObject(scene(), "parent", parent);
            c.parent->ApplyTo(p);
            parent = &p->transform();
        }
        GameObject* element = CreateUIObject(scene(), "element", parent);
        c.element.ApplyTo(element);
        ExpectRect(element->GetComponent<RectTransform>()->GetScreenRect(), c.expected, c.name);
        // Destroying the canvas takes the case's tree with it, and the frame lets that finish
        // before the next case builds its own.
        scene().Destroy(&canvas->gameObject());
        Frames(1);
    }
}

TEST_F(UiLayoutTest, RootCanvasIgnoresItsOwnLayoutAndPlainObjectsPassTheirParentThrough) {
    Canvas* canvas = CreateCanvas(scene(), "canvas", 0);
    auto* canvasRect = canvas->GetComponent<RectTransform>();
    // Either of these values would shrink the rectangle if the root canvas honoured it; the full
    // screen is expected regardless.
    canvasRect->sizeDelta = {-500, -500};
    canvas->transform().localScale = {0.5f, 0.5f, 1};
    ExpectRect(canvasRect->GetScreenRect(), {0, 0, 1080, 1920}, "root canvas");

    GameObject* panel = CreateUIObject(scene(), "panel", &canvas->transform());
    TOP_BAR.ApplyTo(panel);
    // This object has no RectTransform, so the stretched child has to measure itself against the
    // panel above it.
    GameObject* group = scene().CreateObject("group without a rect", &panel->transform());
    GameObject* child = CreateUIObject(scene(), "child", &group->transform());
    child->GetComponent<RectTransform>()->Stretch();
    ExpectRect(child->GetComponent<RectTransform>()->GetScreenRect(), {20, 0, 1040, 200},
               "through a plain object");
}

TEST_F(UiLayoutTest, LocalSizeIgnoresScaleAndOffsetsPlaceBothCorners) {
    Canvas* canvas = CreateCanvas(scene(), "canvas", 0);
    GameObject* panel = CreateUIObject(scene(), "panel", &canvas->transform());
    HALF_SCALE_PANEL.ApplyTo(panel);
    auto* rt = panel->GetComponent<RectTransform>();
    // The panel is scaled by 0.5, yet its local size stays 400; on screen it would cover 200.
    EXPECT_FLOAT_EQ(rt->RectWidth(), 400);
    EXPECT_FLOAT_EQ(rt->RectHeight(), 400);

    GameObject* inset = CreateUIObject(scene(), "inset", &canvas->transform());
    auto* insetRect = inset->GetComponent<RectTransform>();
    insetRect->SetAnchors({0, 0}, {1, 1});
    // An off-centre pivot shows that SetOffsets places the corners correctly wherever the pivot
    // is.
    insetRect->pivot = {0.25f, 0.75f};
    // The first offset runs from the bottom left anchor and the second from the top right one.
    // Left is 10 and right 1080 - 30 = 1050, so the width is 1040; top is 40 and bottom 1920 - 20
    // = 1900, so the height is 1860.
    insetRect->SetOffsets({10, 20}, {-30, -40});
    ExpectRect(insetRect->GetScreenRect(), {10, 40, 1040, 1860}, "offsets");
}

}  // namespace
