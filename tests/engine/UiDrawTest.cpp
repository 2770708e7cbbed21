/*
 * Builds small canvases, draws them into a backend that records commands and checks the order,
 * geometry and colours of what was recorded. No frames are stepped: Draw works directly from the
 * current component state, so a test can change a field and draw again. The checks read the lists
 * from index 0 after a redraw, so they rely on each Draw starting them afresh. Screen positions
 * have y pointing down, while anchored positions have y pointing up, and Place converts between
 * them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/render/RecordingRenderBackend.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

using Kind = RecordingRenderBackend::Kind;

class UiDrawTest : public EngineFixture {
protected:
    void Draw() {
        backend.BeginFrame(Color::Black());
        DrawCanvases(scene(), backend);
        backend.EndFrame();
    }
    // Puts a component's rectangle at `r`, measured from the parent's top left corner with y down.
    // The anchored position refers to the middle, so {100, 200, 400, 100} becomes (300, -250) with
    // size (400, 100). The object must already have a RectTransform, and its pivot must be in the
    // middle.
    static void Place(Component* c, Rect r) {
        auto* rt = c->GetComponent<RectTransform>();
        rt->SetAnchors({0, 1});
        rt->anchoredPosition = {r.x + r.w / 2, -(r.y + r.h / 2)};
        rt->sizeDelta = {r.w, r.h};
    }
    // The text also serves as the object's name, and 40 is the font size that the shrinking test
    // starts from.
    UILabel* Label(const std::string& text, Transform* parent) {
        return CreateLabel(scene(), text, parent, text, 40);
    }
    // Reduces the recorded calls to their kinds, in drawing order, so that one comparison covers
    // both the order and the absence of extra commands.
    std::vector<Kind> Kinds() const {
        std::vector<Kind> out;
        for (const auto& c : backend.calls)
            out.push_back(c.kind);
        return out;
    }

    RecordingRenderBackend backend;
};

// The canvases are made in an order that differs from their sorting order, so creation order
// cannot pass the test. Four labels must leave no command: the one on a disabled canvas, the one
// on an inactive object, the disabled one and the empty one.
TEST_F(UiDrawTest, CanvasesBySortingOrderEachDepthFirst) {
    Canvas* front = CreateCanvas(scene(), "front", 2);
    Canvas* back = CreateCanvas(scene(), "back", 1);
    Canvas* off = CreateCanvas(scene(), "off", 0);
    Label("off canvas", &off->transform());
    off->SetEnabled(false);

    UILabel* parent = Label("back parent", &back->transform());
    // A child of the first label, so it must come before that label's later sibling.
    Label("back child", &parent->transform());
    Label("back sibling", &back->transform());
    Label("front", &front->transform());
    Label("hidden object", &front->transform())->gameObject().SetActive(false);
    Label("disabled label", &front->transform())->SetEnabled(false);
    Label("", &front->transform());

    Draw();
    EXPECT_EQ(backend.TextStrings(),
              (std::vector<std::string>{"back parent", "back child", "back sibling", "front"}));
}

// Two nested groups of 0.5 give a factor of 0.25. The image's alpha becomes 0.8 * 0.25 = 0.2 and
// the label's 1 * 0.25 = 0.25; the other channels stay as they are.
TEST_F(UiDrawTest, GroupAlphaMultipliesIntoTheDrawnColour) {
    Canvas* canvas = CreateCanvas(scene(), "canvas", 0);
    GameObject* outer = CreateUIObject(scene(), "outer", &canvas->transform());
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    outerGroup->alpha = 0.5f;
    GameObject* inner = CreateUIObject(scene(), "inner", &outer->transform());
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    UIImage* image = CreateImage(scene(), "image", &inner->transform(), {1, 0.5f, 0, 0.8f});
    image->gradientStops = {{1, 1, 1, 1}, {0, 0, 1, 0.5f}};
    UILabel* label = Label("label", &inner->transform());

    Draw();
    ASSERT_EQ(backend.shapes.size(), 1u);
    EXPECT_FLOAT_EQ(backend.shapes[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(backend.shapes[0].color.g, 0.5f);
    ASSERT_TRUE(backend.shapes[0].gradient);
    ASSERT_EQ(backend.shapes[0].gradientStops.size(), 2u);
    // A gradient stop is multiplied by the image's colour as well: white turns into (1, 0.5, 0,
    // 0.2), and the second stop's alpha into 0.5 * 0.2 = 0.1.
    EXPECT_EQ(backend.shapes[0].gradientStops[0], Color(1, 0.5f, 0, 0.2f));
    EXPECT_FLOAT_EQ(backend.shapes[0].gradientStops[1].a, 0.1f);
    ASSERT_EQ(backend.texts.size(), 1u);
    EXPECT_FLOAT_EQ(backend.texts[0].color.a, 0.25f);

    outerGroup->SetEnabled(false);  // a disabled group does nothing
    Draw();
    // Only the inner group's 0.5 is left.
    EXPECT_FLOAT_EQ(backend.texts[0].color.a, 0.5f);

    outerGroup->SetEnabled(true);
    outerGroup->alpha = 0;
    label->color.a = 1;
    Draw();
    // With a total alpha of zero nothing is sent at all, not even fully transparent commands.
    EXPECT_TRUE(backend.calls.empty());
}

TEST_F(UiDrawTest, ImagesBecomeShapeOrTextureCommands) {
    Canvas* canvas = CreateCanvas(scene(), "canvas", 0);
    GameObject* panel = CreateUIObject(scene(), "panel", &canvas->transform());
    Place(panel->GetComponent<RectTransform>(), {0, 0, 400, 400});
    // Halves everything below the panel around its centre (200, 200). A stretched child of 400 is
    // drawn at 200, a corner radius of 40 at 20 and a ring thickness of 10 at 5.
    panel->transform().localScale = {0.5f, 0.5f, 1};

    UIImage* rounded = CreateImage(scene(), "rounded", &panel->transform(), Color::White(),
                                   ShapeKind::RoundedRect);
    rounded->GetComponent<RectTransform>()->Stretch();
    rounded->cornerRadius = 40;
    rounded->fillMethod = FillMethod::Radial360;
    // Above the valid range on purpose; the command must carry 1.
    rounded->fillAmount = 1.5f;
    UIImage* empty = CreateImage(scene(), "empty", &panel->transform(), Color::White());
    empty->fillMethod = FillMethod::Horizontal;
    // A fill of zero leaves nothing to show, so this image must add no command. The same goes for
    // the fully transparent one below.
    empty->fillAmount = 0;
    UIImage* ring =
        CreateImage(scene(), "ring", &panel->transform(), Color::White(), ShapeKind::Ring);
    ring->thickness = 10;
    ring->fillMethod = FillMethod::Vertical;
    ring->fillAmount = 0.3f;
    UIImage* picture = CreateImage(scene(), "picture", &panel->transform(), {1, 1, 1, 0.5f});
    // A texture path turns the image into a texture command, with the image's colour passed on as
    // the tint.
    picture->texture = "icons/star.png";
    CreateImage(scene(), "invisible", &panel->transform(), Color::Clear());

    Draw();
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Shape, Kind::Shape, Kind::Texture}));
    const ShapeCommand& r = backend.shapes[0];
    EXPECT_EQ(r.kind, ShapeKind::RoundedRect);
    EXPECT_EQ(r.center, Vec2(200, 200));  // scaled around the panel's centre
    EXPECT_EQ(r.size, Vec2(200, 200));
    EXPECT_FLOAT_EQ(r.cornerRadius, 20);
    EXPECT_EQ(r.fill, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(r.fillAmount, 1);
    const ShapeCommand& g = backend.shapes[1];
    EXPECT_EQ(g.kind, ShapeKind::Ring);
    EXPECT_FLOAT_EQ(g.thickness, 5);
    EXPECT_EQ(g.fill, FillMethod::Vertical);
    EXPECT_FLOAT_EQ(g.fillAmount, 0.3f);
    // The ring keeps the size it was created with, 100 by 100, seen at half scale.
    EXPECT_EQ(g.size, Vec2(50, 50));
    EXPECT_EQ(backend.textures[0].texture, "icons/star.png");
    EXPECT_EQ(backend.textures[0].tint, Color(1, 1, 1, 0.5f));
}

// Expects the clip to be set before the row and lifted before the next sibling. The lifting is
// recorded as a clip call without a rectangle; if it were missing, the label after the list would
// be cut off too.
TEST_F(UiDrawTest, ScrollViewportClipsItsContentOnly) {
    Canvas* canvas = CreateCanvas(scene(), "canvas", 0);
    ScrollView* scroll = CreateScrollView(scene(), "list", &canvas->transform());
    Place(scroll, {0, 200, 1080, 1000});
    // Three times the viewport's height, while the clip must keep the viewport's 1000.
    scroll->content->sizeDelta.y = 3000;
    Label("row", &scroll->content->transform());
    Label("after", &canvas->transform());

    Draw();
    ASSERT_EQ(Kinds(), (std::vector<Kind>{Kind::Clip, Kind::Text, Kind::Clip, Kind::Text}));
    ASSERT_TRUE(backend.clips[0].has_value());
    EXPECT_FLOAT_EQ(backend.clips[0]->y, 200);
    EXPECT_FLOAT_EQ(backend.clips[0]->h, 1000);
    EXPECT_FALSE(backend.clips[1].has_value());
}

// The rectangle spans x from 100 to 500 and y from 200 to 300. The text is therefore anchored at x
// = 100, 300 or 500 with y = 250, and the pivot moves along with the alignment so that the text
// stays inside.
TEST_F(UiDrawTest, LabelsAlignInTheirRectAndCarryRichTextRuns) {
    struct Case {
        TextAlign align;
        Vec2 position;
        Vec2 pivot;
    };
    const Case cases[] = {
        {TextAlign::Left, {100, 250}, {0, 0.5f}},
        {TextAlign::Center, {300, 250}, {0.5f, 0.5f}},
        {TextAlign::Right, {500, 250}, {1, 0.5f}},
    };
    Canvas* canvas = CreateCanvas(scene(), "canvas", 0);
    // Parses into three runs, "x", "2" and "3", the second at 0.7 of the size and the third
    // raised.
    UILabel* label = Label("x<size=70%>2</size><sup>3</sup>", &canvas->transform());
    Place(label, {100, 200, 400, 100});
    for (const Case& c : cases) {
        label->alignment = c.align;
        Draw();
        ASSERT_EQ(backend.texts.size(), 1u);
        EXPECT_EQ(backend.texts[0].position, c.position);
        EXPECT_EQ(backend.texts[0].pivot, c.pivot);
        EXPECT_EQ(backend.texts[0].align, c.align);
    }
    // Refers into the recorded frame, so it must not be used after the next Draw.
    const std::vector<TextRun>& runs = backend.texts[0].runs;
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[1].text, "2");
    EXPECT_FLOAT_EQ(runs[1].sizeScale, 0.7f);
    EXPECT_GT(runs[2].baselineShift, 0);

    label->text = "plain";
    Draw();
    ASSERT_EQ(backend.texts[0].runs.size(), 1u);
    EXPECT_EQ(backend.texts[0].runs[0].text, "plain");
}

// The expected widths count 0.55 em per character. Ten characters at size 40 need 220, so 110
// allows size 20. Five need exactly 110 and return to 40, which shows that the fit starts from the
// label's own size and not from the last shrunk one. A hundred would need size 2, so the minimum
// of 12 wins.
TEST_F(UiDrawTest, AutoShrinkFitsTheWidthAndFollowsTextChanges) {
    Canvas* canvas = CreateCanvas(scene(), "canvas", 0);
    GameObject* panel = CreateUIObject(scene(), "panel", &canvas->transform());
    panel->transform().localScale = {2, 2, 1};  // scale does not change the fit
    UILabel* label = Label("ABCDEFGHIJ", &panel->transform());
    Place(label, {0, 0, 110, 100});
    Draw();
    EXPECT_FLOAT_EQ(backend.texts[0].fontSize, 40);  // overflows: shrinking is off
    // The panel's scale travels in a separate field and leaves the font size alone.
    EXPECT_FLOAT_EQ(backend.texts[0].scale, 2);

    label->autoShrink = true;
    Draw();
    EXPECT_NEAR(backend.texts[0].fontSize, 20, 1e-3);  // 10 characters at 0.55 em fill 110
    label->text = "ABCDE";
    Draw();
    EXPECT_NEAR(backend.texts[0].fontSize, 40, 1e-3);
    label->text = std::string(100, 'A');
    label->minFontSize = 12;
    Draw();
    EXPECT_NEAR(backend.texts[0].fontSize, 12, 1e-3);
}

}  // namespace
