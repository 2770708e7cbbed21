/*
 * Puts sprites, world text and lines into a scene, draws it through SceneRenderer and checks the
 * commands left in a RecordingRenderBackend. Expected pixels come from one mapping: world (0, 0)
 * lands on pixel (540, 960), x grows to the right and world y is flipped, since pixels count
 * downwards. Each Draw replaces the commands of the one before, so a test can change a component,
 * draw again and read index 0.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "engine/graphics/LineRenderer.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Pixels per world unit: 1920 pixels cover 9.8 units of height, about 195.92 pixels each. The
// expected sizes, widths and offsets below are world lengths multiplied by this.
constexpr float SPRITE_PPU = 1920.0f / 9.8f;

class GraphicsSpriteTest : public EngineFixture {
protected:
    GraphicsSpriteTest() { Make("Main Camera")->AddComponent<Camera>(); }
    void Draw() { renderer.Render(scene(), backend); }

    SceneRenderer renderer;
    RecordingRenderBackend backend;
};

TEST_F(GraphicsSpriteTest, BoardTileLandsOnItsCellInPixels) {
    auto* go = Make("tile");
    // The y of 3.422 units is about 670.4 pixels, and 960 - 670.4 gives the 289.6 expected below.
    go->transform().localPosition = {-1.6875f, 3.422f};  // column 0, row 0
    auto* tile = go->AddComponent<SpriteRenderer>();
    tile->kind = SpriteKind::RoundedRect;
    tile->size = {1.125f, 0.61875f};
    tile->cornerRadius = 0.11f;
    tile->color = Color::FromHex("#FF8800");
    Draw();
    ASSERT_EQ(backend.shapes.size(), 1u);
    const ShapeCommand& s = backend.shapes[0];
    EXPECT_EQ(s.kind, ShapeKind::RoundedRect);
    EXPECT_NEAR(s.center.x, 540 - 1.6875f * SPRITE_PPU, 0.01f);  // ~209.4
    EXPECT_NEAR(s.center.y, 289.6f, 0.1f);
    EXPECT_NEAR(s.size.x, 220.4f, 0.1f);
    EXPECT_NEAR(s.size.y, 121.2f, 0.1f);
    EXPECT_NEAR(s.cornerRadius, 0.11f * SPRITE_PPU, 0.01f);
    EXPECT_EQ(s.color, Color::FromHex("#FF8800"));
    EXPECT_FALSE(s.gradient);
}

TEST_F(GraphicsSpriteTest, FollowsParentPositionRotationAndScale) {
    auto* parent = Make("holder");
    parent->transform().localPosition = {1, 0};
    parent->transform().localRotation = 90;
    parent->transform().localScale = {0.8f, 0.8f, 1};
    auto* child = scene().CreateObject("ring", &parent->transform());
    // The child's offset goes through the parent's scale, rotation and position in that order:
    // (0.5, 0) shrinks to (0.4, 0), turns to (0, 0.4) and moves to (1, 0.4).
    child->transform().localPosition = {0.5f, 0};
    child->transform().localScale = {-1, 0.5f, 1};  // a mirrored, squashed child
    auto* ring = child->AddComponent<SpriteRenderer>();
    ring->kind = SpriteKind::Ring;
    ring->size = {1, 1};
    ring->ringThickness = 0.1f;
    Draw();
    ASSERT_EQ(backend.shapes.size(), 1u);
    const ShapeCommand& s = backend.shapes[0];
    EXPECT_NEAR(s.center.x, 540 + 1 * SPRITE_PPU, 0.01f);
    EXPECT_NEAR(s.center.y, 960 - 0.4f * SPRITE_PPU, 0.01f);  // rotated 90 degrees: +x becomes +y
    EXPECT_NEAR(s.rotationDeg, 90, 1e-4f);
    // The child's x scale is -1 * 0.8, yet the size must come out positive: a mirrored sprite
    // keeps its width.
    EXPECT_NEAR(s.size.x, 0.8f * SPRITE_PPU, 0.01f);
    EXPECT_NEAR(s.size.y, 0.4f * SPRITE_PPU, 0.01f);
    // The scales are 0.8 across and 0.5 * 0.8 = 0.4 down, so the band is 0.1 * 0.4 units thick.
    EXPECT_NEAR(s.thickness, 0.1f * 0.4f * SPRITE_PPU, 0.01f) << "band follows the narrower scale";
}

TEST_F(GraphicsSpriteTest, GradientStopsAreTintedAndTexturesUseTheirOwnCommand) {
    auto* rainbow = Make("rainbow")->AddComponent<SpriteRenderer>();
    rainbow->gradientStops = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
    // The sprite's colour multiplies each stop, so half-transparent white keeps the hues and
    // halves the alpha.
    rainbow->color = Color::White().WithAlpha(0.5f);  // mid-fade
    auto* picture = Make("front")->AddComponent<SpriteRenderer>();
    picture->kind = SpriteKind::Texture;
    picture->texture = "images/crown.png";
    picture->size = {0.5f, 0.25f};
    Draw();
    ASSERT_EQ(backend.shapes.size(), 1u);
    const ShapeCommand& s = backend.shapes[0];
    EXPECT_TRUE(s.gradient);
    EXPECT_EQ(s.gradientStops, (std::vector<Color>{Color(1, 0, 0, 0.5f), Color(0, 1, 0, 0.5f),
                                                   Color(0, 0, 1, 0.5f)}));
    ASSERT_EQ(backend.textures.size(), 1u);
    EXPECT_EQ(backend.textures[0].texture, "images/crown.png");
    EXPECT_NEAR(backend.textures[0].size.x, 0.5f * SPRITE_PPU, 0.01f);
    EXPECT_NEAR(backend.textures[0].size.y, 0.25f * SPRITE_PPU, 0.01f);

    // Dropping the stops brings back the flat colour on the next frame.
    rainbow->gradientStops.clear();
    // This draw refills the shape list, so the reference taken above must not be read any more;
    // the checks index the list afresh.
    Draw();
    EXPECT_FALSE(backend.shapes[0].gradient);
    EXPECT_TRUE(backend.shapes[0].gradientStops.empty());
}

TEST_F(GraphicsSpriteTest, WorldTextSizePivotAndRuns) {
    struct Case {
        TextAlign align;
        float pivotX;
    };
    for (Case c :
         {Case{TextAlign::Left, 0}, Case{TextAlign::Center, 0.5f}, Case{TextAlign::Right, 1}}) {
        auto* go = Make("label");
        go->transform().localPosition = {0, 1};
        go->transform().localScale = {0.5f, 0.8f, 1};
        auto* label = go->AddComponent<WorldText>();
        label->text = "1<sup>st</sup>";
        label->fontSize = 0.4f;
        label->alignment = c.align;
        Draw();
        ASSERT_EQ(backend.texts.size(), 1u);
        const TextCommand& t = backend.texts[0];
        // The font size is sent without the object's scale, which travels separately in the
        // command's scale field.
        EXPECT_NEAR(t.fontSize, 0.4f * SPRITE_PPU, 0.01f);
        EXPECT_NEAR(t.position.y, 960 - SPRITE_PPU, 0.01f);
        // The command has a single scale for both axes; a label scaled 0.5 by 0.8 gets 0.5, so it
        // isn't stretched.
        EXPECT_FLOAT_EQ(t.scale, 0.5f);
        EXPECT_FLOAT_EQ(t.pivot.x, c.pivotX);
        EXPECT_EQ(t.align, c.align);
        // The markup splits the label into a run for "1" and a run for "st"; the tags themselves
        // are not drawn.
        ASSERT_EQ(t.runs.size(), 2u);
        EXPECT_EQ(t.runs[1].text, "st");
        scene().Destroy(go);
        // Destroy takes effect at the end of a frame. Without this one the old label would still
        // be drawn next to the following case's, and the size check would fail.
        Frames(1);
    }
}

TEST_F(GraphicsSpriteTest, WorldTextFollowsTextChangesAndSkipsEmptyText) {
    auto* label = Make("label")->AddComponent<WorldText>();
    label->text = "8";
    Draw();
    // The first draw has already handled "8", so anything kept from it has to be renewed when the
    // text changes.
    label->text = "<size=70%>K</size>";
    Draw();
    ASSERT_EQ(backend.texts.size(), 1u);
    EXPECT_EQ(backend.TextStrings(), std::vector<std::string>{"K"});
    EXPECT_FLOAT_EQ(backend.texts[0].runs[0].sizeScale, 0.7f);
    label->text.clear();
    Draw();
    EXPECT_TRUE(backend.texts.empty());
}

TEST_F(GraphicsSpriteTest, LinePointsInWorldOrLocalSpace) {
    auto* go = Make("line");
    go->transform().localPosition = {1, 1};
    auto* line = go->AddComponent<LineRenderer>();
    line->points = {{0, 0}, {1, 0}};
    line->width = 0.1f;
    line->color = Color(0, 1, 0);
    Draw();
    ASSERT_EQ(backend.polylines.size(), 1u);
    // The points are in world space here, so the object's own position of (1, 1) must not shift
    // them.
    EXPECT_EQ(backend.polylines[0].points[0], (Vec2{540, 960}));
    EXPECT_EQ(backend.polylines[0].widths,
              (std::vector<float>{0.1f * SPRITE_PPU, 0.1f * SPRITE_PPU}));
    EXPECT_EQ(backend.polylines[0].colors[1], Color(0, 1, 0));
    line->useWorldSpace = false;
    Draw();
    // In local space the object's position is added: (1, 0) becomes (2, 1), two units right of the
    // centre and one above.
    EXPECT_NEAR(backend.polylines[0].points[1].x, 540 + 2 * SPRITE_PPU, 0.01f);
    EXPECT_NEAR(backend.polylines[0].points[1].y, 960 - SPRITE_PPU, 0.01f);
    line->points.resize(1);  // a single point is no line
    Draw();
    EXPECT_TRUE(backend.polylines.empty());
}

}  // namespace
