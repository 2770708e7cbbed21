/*
 * Checks how much of a frame is drawn again when it differs little from the one before. Shapes go
 * to the filter between BeginFrame and EndFrame, and it answers with nothing, a redraw of some
 * areas or a whole frame, while the backend below counts which of these it was asked for. One
 * filter and one backend last through a test, so the order of the frames matters: each is compared
 * with its predecessor.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/render/ChangedFrameFilter.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/RecordingRenderBackend.h"

using namespace engine;

namespace {

// A backend that keeps its picture (unless told not to) and one backdrop, and notes
// what it was asked to draw.
struct KeepingBackend : RecordingRenderBackend {
    // When false, partial frames and backdrops are both refused, which leaves the filter only
    // whole frames.
    bool keeps = true;
    int wholeFrames = 0, partialFrames = 0, backdropsMade = 0, backdropsDrawn = 0;
    std::vector<Rect> passes;
    std::optional<uint64_t> backdrop;

    void BeginFrame(Color clear) override {
        ++wholeFrames;
        passes.clear();
        RecordingRenderBackend::BeginFrame(clear);
    }
    bool BeginPartialFrame(Color clear) override {
        if (!keeps)
            return false;
        ++partialFrames;
        // Both ways of beginning a frame empty this list, so it holds the areas of the latest
        // frame only.
        passes.clear();
        RecordingRenderBackend::BeginFrame(clear);
        return true;
    }
    void RedrawArea(const Rect& area) override { passes.push_back(area); }
    bool DrawBackdrop(uint64_t key) override {
        // Adds one on a match. An empty optional equals no key, so nothing is counted before the
        // first backdrop is made.
        backdropsDrawn += backdrop == key;
        return keeps && backdrop == key;
    }
    bool BeginBackdrop(uint64_t key) override {
        if (!keeps)
            return false;
        ++backdropsMade;
        // There is room for one backdrop; a new key pushes out the old one.
        backdrop = key;
        return true;
    }
};

// Takes the centre, not a corner: Box({300, 300}, {100, 100}) spans 250 to 350 both ways.
ShapeCommand Box(Vec2 center, Vec2 size, Color color = Color::White()) {
    ShapeCommand cmd;
    cmd.center = center;
    cmd.size = size;
    cmd.color = color;
    return cmd;
}

const Color CLEAR = Color::FromHex("#1E2233");

// A board: background, four faint lanes, then whatever the test adds on top.
class ChangedFrameFilterTest : public ::testing::Test {
protected:
    // The clip is set after the background and lanes, so it limits only the shapes in `top`.
    void Frame(const std::vector<ShapeCommand>& top, std::optional<Rect> clip = std::nullopt,
               Color clear = CLEAR) {
        filter.BeginFrame(clear);
        filter.DrawShape(Box({540, 960}, {1080, 1920}, Color::FromHex("#2A2F45")));
        for (int lane = 0; lane < 4; ++lane)
            filter.DrawShape(Box({135.0f + 270 * lane, 960}, {200, 1920}, lanes));
        if (clip)
            filter.SetClip(clip);
        for (const ShapeCommand& cmd : top)
            filter.DrawShape(cmd);
        filter.EndFrame();
    }
    static bool Covers(const std::vector<Rect>& areas, Vec2 p) {
        for (const Rect& a : areas) {
            if (a.Contains(p))
                return true;
        }
        return false;
    }
    // A plain sum: where areas overlap, the shared part counts twice.
    static float Total(const std::vector<Rect>& areas) {
        float sum = 0;
        for (const Rect& a : areas)
            sum += FrameDamage::Area(a);
        return sum;
    }

    KeepingBackend backend;
    ChangedFrameFilter filter{backend};
    Color lanes = Color::White().WithAlpha(0.03f);
};

TEST_F(ChangedFrameFilterTest, ChangesNobodyCanSeeDrawNothing) {
    Frame({Box({300, 300}, {100, 100})});
    ASSERT_EQ(filter.PresentedCount(), 1);
    struct Case {
        const char* what;
        std::optional<ShapeCommand> extra;
        std::optional<Rect> clip;
    };
    // Each extra shape is invisible for a different reason. The one off the frame ends at y =
    // -250, above the top edge, and the empty clip has a width of 0.
    const Case cases[] = {
        {"the same frame again", std::nullopt, std::nullopt},
        {"a clear shape", Box({700, 700}, {300, 300}, Color::White().WithAlpha(0.001f)),
         std::nullopt},
        {"a shape off the frame", Box({540, -400}, {300, 300}), std::nullopt},
        {"a shape of no size", Box({700, 700}, {0, 300}), std::nullopt},
        {"a shape under an empty clip", Box({700, 700}, {300, 300}), Rect{10, 10, 0, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Spelled out instead of calling Frame, because the clip must come after the box at 300,
        // 300. Set earlier, it would hide that box and make a visible change.
        filter.BeginFrame(CLEAR);
        filter.DrawShape(Box({540, 960}, {1080, 1920}, Color::FromHex("#2A2F45")));
        for (int lane = 0; lane < 4; ++lane)
            filter.DrawShape(Box({135.0f + 270 * lane, 960}, {200, 1920}, lanes));
        filter.DrawShape(Box({300, 300}, {100, 100}));
        if (c.clip)
            filter.SetClip(c.clip);
        if (c.extra)
            filter.DrawShape(*c.extra);
        filter.EndFrame();
        // Still 1 from the frame before the loop, so not one of the cases has added to it.
        EXPECT_EQ(filter.PresentedCount(), 1);
        EXPECT_FALSE(filter.LastFramePresented());
    }
}

TEST_F(ChangedFrameFilterTest, AMovedShapeRedrawsWhereItWasAndWhereItIs) {
    Frame({Box({300, 300}, {100, 100}), Box({900, 1700}, {60, 60})});
    Frame({Box({300, 360}, {100, 100}), Box({900, 1700}, {60, 60})});
    EXPECT_EQ(backend.partialFrames, 1);
    const std::vector<Rect>& areas = filter.LastAreas();
    // The box spanned y 250 to 350 and now spans 310 to 410, so each point lies in only one of its
    // two places.
    EXPECT_TRUE(Covers(areas, {300, 252}));  // the old top edge
    EXPECT_TRUE(Covers(areas, {300, 408}));  // the new bottom edge
    EXPECT_FALSE(Covers(areas, {900, 1700}));
    // Old and new place together measure 100 by 160; the limit leaves about 10 units of margin on
    // each side.
    EXPECT_LT(Total(areas), 120.0f * 180);
    EXPECT_EQ(backend.passes.size(), areas.size());

    // A shape that comes and one that goes: the places of both, nothing between.
    Frame({Box({300, 360}, {100, 100}), Box({800, 400}, {50, 50})});
    EXPECT_TRUE(Covers(filter.LastAreas(), {800, 400}));
    EXPECT_TRUE(Covers(filter.LastAreas(), {900, 1700}));
    EXPECT_FALSE(Covers(filter.LastAreas(), {850, 1000}));
    EXPECT_EQ(backend.partialFrames, 2);
}

TEST_F(ChangedFrameFilterTest, TheUnchangingBottomIsKeptAsOneBackdrop) {
    for (int k = 0; k < 6; ++k)
        Frame({Box({300, 300.0f + 20 * k}, {100, 100})});
    EXPECT_EQ(backend.backdropsMade, 1);
    // Six frames were drawn, so up to two may pass before the backdrop comes into use.
    EXPECT_GE(backend.backdropsDrawn, 4);

    lanes = Color::White().WithAlpha(0.05f);  // another skin: the backdrop is made anew
    Frame({Box({300, 300}, {100, 100})});
    Frame({Box({300, 320}, {100, 100})});
    EXPECT_EQ(backend.backdropsMade, 2);

    // A backend that keeps nothing draws every frame whole, the bottom included.
    KeepingBackend plain;
    plain.keeps = false;
    ChangedFrameFilter direct(plain);
    for (int k = 0; k < 3; ++k) {
        direct.BeginFrame(CLEAR);
        direct.DrawShape(Box({540, 960}, {1080, 1920}));
        direct.DrawShape(Box({300, 300.0f + 20 * k}, {100, 100}, Color::FromHex("#FF0000")));
        direct.EndFrame();
    }
    EXPECT_EQ(plain.wholeFrames, 3);
    // Two shapes, not six: the recording holds just the last of the three frames.
    EXPECT_EQ(plain.shapes.size(), 2u);
}

TEST_F(ChangedFrameFilterTest, LargeChangesChangesAtAClipAndANewClearGoWhole) {
    Frame({Box({300, 300}, {100, 100})});
    // Counted from here because the first frame is itself drawn whole.
    const int whole = backend.wholeFrames;
    // Covers 1000 x 1800 of 1080 x 1920, about 87 percent of the frame.
    Frame({Box({540, 960}, {1000, 1800}, Color::Black().WithAlpha(0.5f))});  // a dimming overlay
    EXPECT_EQ(backend.wholeFrames, whole + 1);
    EXPECT_TRUE(filter.LastAreas().empty());

    const Rect list{100, 600, 400, 300};
    Frame({Box({300, 700}, {200, 60})}, list);
    // The clip runs from y 600 to 900 and this box from 580 to 640, so it is cut at the top edge.
    // The frame before was whole as well, since the overlay went away, which makes three.
    Frame({Box({300, 610}, {200, 60})}, list);  // scrolled against the clip's edge
    EXPECT_EQ(backend.wholeFrames, whole + 3);
    Frame({Box({300, 750}, {200, 60})}, list);
    Frame({Box({300, 760}, {200, 60})}, list);  // well inside it
    // Only one more: leaving the edge still costs a whole frame, but the step from 750 to 760
    // stays between 720 and 790 and is drawn in part.
    EXPECT_EQ(backend.wholeFrames, whole + 4);

    // Same shape and clip as before, so the new clear colour alone forces the whole frame.
    Frame({Box({300, 760}, {200, 60})}, list, Color::FromHex("#F4EFE6"));
    EXPECT_EQ(backend.wholeFrames, whole + 5);
}

}  // namespace
