/*
 * Checks which UI object the EventSystem reports under a screen point. Each test builds canvases
 * and images in code, then asks RaycastTop through HitAt, which turns the answer into a name that
 * can be compared. No frame is run between a change and the next query, so the raycast has to work
 * from the current state of the tree. The tests cover the order between and within canvases, the
 * switches that take an object out of the search, masks and nested canvases.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class UiRaycastTest : public EngineFixture {
protected:
    // An image at `r` (y down) inside `parent`'s rectangle.
    UIImage* ImageAt(const std::string& name, Transform* parent, Rect r) {
        UIImage* image = CreateImage(scene(), name, parent, Color::White());
        auto* rt = image->GetComponent<RectTransform>();
        // Anchor and pivot both sit at the top left corner, so the position is simply the distance
        // from that corner.
        rt->SetAnchors({0, 1});
        rt->pivot = {0, 1};
        // The y is negated because anchored positions grow upward while the given rectangle grows
        // downward: y = 300 becomes -300.
        rt->anchoredPosition = {r.x, -r.y};
        rt->sizeDelta = {r.w, r.h};
        return image;
    }
    UIImage* FullScreen(const std::string& name, Transform* parent) {
        UIImage* image = CreateImage(scene(), name, parent, Color::White());
        image->GetComponent<RectTransform>()->Stretch();
        return image;
    }
    // Maps a miss to "none", so no test object may have that name. An EventSystem must exist, as
    // current() is used unchecked.
    std::string HitAt(Vec2 p) {
        GameObject* hit = EventSystem::current()->RaycastTop(p);
        return hit != nullptr ? hit->name : "none";
    }
};

TEST_F(UiRaycastTest, HigherCanvasWinsWhateverTheCreationOrder) {
    Canvas* top = CreateCanvas(scene(), "top", 5);
    Canvas* bottom = CreateCanvas(scene(), "bottom", 0);
    FullScreen("on top", &top->transform());
    FullScreen("below", &bottom->transform());
    EXPECT_EQ(HitAt({500, 500}), "on top");
    // Drops the canvas from 5 to -1, below the other one's 0, so the winner has to flip without
    // anything being rebuilt.
    top->sortingOrder = -1;
    EXPECT_EQ(HitAt({500, 500}), "below");
}

TEST_F(UiRaycastTest, WithinACanvasTheLastDrawnWins) {
    Canvas* canvas = CreateCanvas(scene(), "canvas", 0);
    UIImage* panel = ImageAt("panel", &canvas->transform(), {100, 100, 600, 600});
    ImageAt("first", &canvas->transform(), {200, 200, 300, 300});
    ImageAt("second", &canvas->transform(), {300, 300, 300, 300});
    // Created last but nested in the first sibling, so hierarchy order and creation order differ.
    // It covers 100 to 150 on both axes, because its position counts from the panel's corner.
    ImageAt("child", &panel->transform(), {0, 0, 50, 50});

    // At (350, 350) the panel, "first" (200 to 500) and "second" (300 to 600) all overlap; at
    // (250, 250) "second" is out of the way.
    EXPECT_EQ(HitAt({350, 350}), "second");  // later sibling over earlier one
    EXPECT_EQ(HitAt({250, 250}), "first");
    EXPECT_EQ(HitAt({120, 120}), "child");  // a child over its parent
    EXPECT_EQ(HitAt({650, 150}), "panel");
    EXPECT_EQ(HitAt({50, 50}), "none");
    EXPECT_FALSE(EventSystem::current()->IsPointerOverUI({50, 50}));
    EXPECT_TRUE(EventSystem::current()->IsPointerOverUI({650, 150}));
}

// Each step turns off one thing, checks that the hit falls through to the backdrop on the lower
// canvas, and turns it on again. Without that restoring, a later step could pass because of an
// earlier switch.
TEST_F(UiRaycastTest, SkipsWhatCannotCatchThePointer) {
    Canvas* back = CreateCanvas(scene(), "back", 0);
    FullScreen("backdrop", &back->transform());
    Canvas* front = CreateCanvas(scene(), "front", 1);
    GameObject* panel = CreateUIObject(scene(), "panel", &front->transform());
    panel->GetComponent<RectTransform>()->Stretch();
    UIImage* image = FullScreen("image", &panel->transform());
    UILabel* label = CreateLabel(scene(), "label", &panel->transform(), "text", 40);
    label->GetComponent<RectTransform>()->Stretch();
    const Vec2 p{540, 960};

    EXPECT_EQ(HitAt(p), "image");  // labels do not catch the pointer by default
    // The label is a later sibling covering the same area, so it beats the image as soon as it
    // takes part.
    label->raycastTarget = true;
    EXPECT_EQ(HitAt(p), "label");
    label->raycastTarget = false;

    image->raycastTarget = false;
    EXPECT_EQ(HitAt(p), "backdrop");
    image->raycastTarget = true;

    image->SetEnabled(false);
    EXPECT_EQ(HitAt(p), "backdrop");
    image->SetEnabled(true);

    front->SetEnabled(false);
    EXPECT_EQ(HitAt(p), "backdrop");
    front->SetEnabled(true);

    panel->SetActive(false);
    EXPECT_EQ(HitAt(p), "backdrop");
    panel->SetActive(true);

    // The group sits on the panel, while the image that stops catching the pointer is its child,
    // so the setting has to reach down the tree.
    auto* group = panel->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;
    EXPECT_EQ(HitAt(p), "backdrop");
    group->blocksRaycasts = true;
    group->alpha = 0;  // faded out but still blocking, as a closing screen does
    EXPECT_EQ(HitAt(p), "image");
}

TEST_F(UiRaycastTest, InvisibleFullScreenPanelCatchesThePointer) {
    Canvas* canvas = CreateCanvas(scene(), "canvas", 0);
    FullScreen("touch panel", &canvas->transform())->color = Color::Clear();
    EXPECT_EQ(HitAt({0, 0}), "touch panel");
    // The last pixel of a 1080 by 1920 screen, to check that the stretched image reaches the far
    // corner too.
    EXPECT_EQ(HitAt({1079, 1919}), "touch panel");
}

TEST_F(UiRaycastTest, MaskedContentOutsideTheMaskIsNotHit) {
    Canvas* canvas = CreateCanvas(scene(), "canvas", 0);
    UIImage* viewport = ImageAt("viewport", &canvas->transform(), {100, 100, 400, 400});
    viewport->gameObject().AddComponent<RectMask>();
    // The row starts at 100 + 350 = 450 and ends at 650, but the mask ends at 500. So y = 480 is
    // inside both, while y = 560 is inside the row only and must miss.
    ImageAt("row", &viewport->transform(), {0, 350, 400, 200});  // hangs out below
    EXPECT_EQ(HitAt({200, 480}), "row");
    EXPECT_EQ(HitAt({200, 560}), "none");
}

TEST_F(UiRaycastTest, DisabledNestedCanvasHidesItsSubtree) {
    Canvas* canvas = CreateCanvas(scene(), "canvas", 0);
    FullScreen("backdrop", &canvas->transform());
    GameObject* inner = CreateUIObject(scene(), "inner", &canvas->transform());
    inner->GetComponent<RectTransform>()->Stretch();
    auto* nested = inner->AddComponent<Canvas>();
    // If this order counted, the nested image would fall behind the backdrop, which is on the
    // parent canvas with order 0.
    nested->sortingOrder = -100;  // part of its parent: its own order does not count
    FullScreen("nested image", &inner->transform());
    EXPECT_EQ(HitAt({540, 960}), "nested image");
    // Disabling the Canvas component alone hides the image below it, though the object and the
    // image themselves stay active.
    nested->SetEnabled(false);
    EXPECT_EQ(HitAt({540, 960}), "backdrop");
}

}  // namespace
