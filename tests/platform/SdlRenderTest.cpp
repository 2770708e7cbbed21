/*
 * Draws through the SDL render backend into an offscreen window, saves the picture as a PNG and
 * compares its pixels with positions worked out by hand. A test calls Open, draws between
 * BeginFrame and EndFrame, and takes the screenshot before EndFrame; Shot then reads the file
 * back. Drawing uses a 1080 x 1920 reference frame, while Shot::Pixel counts window pixels. The
 * parameterised suite runs on both the default and the software renderer, the text suite on the
 * default one. One test also puts a change filter in front of the backend and compares partial
 * redraws with a whole frame.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/render/ChangedFrameFilter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UILabel.h"
#include "framework/Utf8Text.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlTextRenderer.h"
#include "screens/leaderboard/LeaderboardScreen.h"
#include "screens/leaderboard/LeaderboardView.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Channels are ints rather than bytes, so the differences taken in Near can go below zero.
struct Rgb {
    int r, g, b;
};

::testing::AssertionResult Near(Rgb actual, Rgb expected, int tolerance = 10) {
    // Each channel is judged by itself: with the default tolerance an expected 128 accepts 118 to
    // 138, and one channel outside that range fails the whole pixel.
    if (std::abs(actual.r - expected.r) <= tolerance &&
        std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected ("
           << expected.r << ", " << expected.g << ", " << expected.b << ")";
}

// CLEAR is what the tests draw with and CLEAR_RGB what they expect to read back, so the two must
// be changed together.
const Color CLEAR = Color::FromHex("#1E2233");
const Rgb CLEAR_RGB{0x1E, 0x22, 0x33};

// A saved screenshot, read back through SDL_image.
class Shot {
public:
    // A file that cannot be loaded leaves surface null. Callers check Ok() first, because Width,
    // Height and Pixel read through the pointer without testing it.
    explicit Shot(const std::string& path) {
        if (SDL_Surface* loaded = IMG_Load(path.c_str())) {
            // RGBA32 stores the bytes as R, G, B, A on either byte order, four to a pixel. Pixel
            // depends on that layout, whatever format the PNG was loaded in.
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Shot() {
        if (surface != nullptr)
            SDL_FreeSurface(surface);
    }
    bool Ok() const { return surface != nullptr; }
    int Width() const { return surface->w; }
    int Height() const { return surface->h; }
    Rgb Pixel(int x, int y) const {
        // Rows are pitch bytes apart, which can be more than four times the width, so the row
        // offset must not be computed from the width. The position is not checked against the
        // picture's size.
        const auto* p = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    // At a reference-frame position in a 540 x 960 window (half scale, no bars).
    Rgb At(float x, float y) const {
        // Reference (300, 400) reads pixel (150, 200). In a window of another size the factor or
        // the bars differ, so such tests use Pixel instead.
        return Pixel(static_cast<int>(x / 2), static_cast<int>(y / 2));
    }

private:
    SDL_Surface* surface = nullptr;
};

// A window on SDL's offscreen driver and a backend drawing into it.
class SdlBackendFixture : public EngineFixture {
protected:
    SdlBackendFixture() {
        // SDL reads this variable when its video part starts, so it has to be set before Open
        // creates the platform.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // A parameterised test's name holds a slash, as in "BadCommandsDrawNothing/Software",
        // which would otherwise be taken for a folder in the path.
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id and the test name together keep tests that run at the same time from
        // writing over each other's screenshots.
        path = (std::filesystem::temp_directory_path() /
                ("blendrix_sdl_" + std::to_string(getpid()) + "_" + name + ".png"))
                   .string();
    }
    // Removing a file that was not written is no error here, so tests that take no screenshot need
    // no special case.
    ~SdlBackendFixture() override { std::filesystem::remove(path); }

    void Open(bool software, int width = 540, int height = 960, std::string fontDir = {},
              std::string assetDir = BLENDRIX_ASSET_DIR) {
        SdlPlatformConfig config;
        config.windowWidth = width;
        config.windowHeight = height;
        config.forceSoftware = software;
        platform = std::make_unique<SdlPlatform>(config);
        ASSERT_TRUE(platform->Ok()) << platform->Error();
        // The backend is built on the platform, so this comes after the check that the platform
        // came up.
        backend = std::make_unique<SdlRenderBackend>(*platform, assetDir, fontDir);
    }
    // Counts log lines, not occurrences: a line that holds the text twice still counts once. Tests
    // use it to prove that a problem is reported a single time.
    int LoggedContaining(const std::string& needle) const {
        return static_cast<int>(std::count_if(
            logged.begin(), logged.end(),
            [&](const std::string& line) { return line.find(needle) != std::string::npos; }));
    }

    std::string path;
    std::unique_ptr<SdlPlatform> platform;
    std::unique_ptr<SdlRenderBackend> backend;  // declared after the platform: goes first
};

// The parameter becomes forceSoftware. The Open here hides the fixture's, so tests of this suite
// cannot pick a renderer or a font folder themselves.
class SdlRenderTest : public SdlBackendFixture, public ::testing::WithParamInterface<bool> {
protected:
    void Open(int width = 540, int height = 960, std::string assetDir = BLENDRIX_ASSET_DIR) {
        SdlBackendFixture::Open(GetParam(), width, height, {}, std::move(assetDir));
    }
};

// Fills in the four common fields and leaves the rest at their defaults; callers set radius,
// rotation, fill, gradient or thickness on the returned copy.
ShapeCommand Shape(ShapeKind kind, Vec2 center, Vec2 size, Color color) {
    ShapeCommand cmd;
    cmd.kind = kind;
    cmd.center = center;
    cmd.size = size;
    cmd.color = color;
    return cmd;
}

TEST_P(SdlRenderTest, FrameOfShapesAndTextLandsWhereDrawn) {
    Open();
    backend->BeginFrame(CLEAR);

    // The tile spans x 100 to 500 and y 280 to 520. Its top left corner arc has its centre at
    // (160, 340), so the probe at (110, 290) is about 71 away, outside the radius of 60 but still
    // inside the square corner.
    ShapeCommand tile = Shape(ShapeKind::RoundedRect, {300, 400}, {400, 240}, {1, 0, 0});
    tile.cornerRadius = 60;
    backend->DrawShape(tile);
    // A long bar turned 30 degrees counter-clockwise: its right end rises.
    ShapeCommand bar = Shape(ShapeKind::Rect, {800, 400}, {300, 60}, {0, 1, 0});
    // The end probes sit 120 units along the bar from its centre, at (904, 340) and mirrored at
    // (904, 460). Only the upper one is green, so a rotation in the wrong direction fails both.
    bar.rotationDeg = 30;
    backend->DrawShape(bar);
    backend->DrawShape(Shape(ShapeKind::Circle, {540, 1000}, {300, 300}, Color::White()));
    // A quarter of a disc, clockwise from twelve o'clock.
    ShapeCommand timer = Shape(ShapeKind::Circle, {200, 1000}, {240, 240}, {0, 0, 1});
    // The three probes lie at 60 units left or right and above or below the centre, about 85 away
    // and so well inside the radius of 120. Only the upper right one may be blue.
    timer.fill = FillMethod::Radial360;
    timer.fillAmount = 0.25f;
    backend->DrawShape(timer);
    ShapeCommand rainbow = Shape(ShapeKind::RoundedRect, {880, 1000}, {200, 300}, {});
    rainbow.cornerRadius = 20;
    rainbow.gradient = true;
    // The stops run from top to bottom. The end probes are 20 units inside a height of 300, where
    // the blend has already begun, so they ask for a channel above 180 rather than for a full 255.
    rainbow.gradientStops = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    backend->DrawShape(rainbow);
    ShapeCommand ring = Shape(ShapeKind::Ring, {540, 1350}, {200, 200}, {1, 1, 0});
    // With an outer radius of 100 and a band of 30, the probe 85 units from the centre falls in
    // the middle of the band, while the centre itself shows the background.
    ring.thickness = 30;
    backend->DrawShape(ring);
    // Clipped to a band: only what is inside it shows.
    backend->SetClip(Rect{0, 1500, 540, 100});
    // The rectangle covers y 1450 to 1650 but the clip only 1500 to 1600. The probe at y 1480 is
    // therefore inside the shape and outside the clip, and stays clear only if clipping works.
    backend->DrawShape(Shape(ShapeKind::Rect, {540, 1550}, {1080, 200}, {1, 0, 1}));
    // The clip stays in force until it is taken off; left on, it would hide the trail and the
    // label, which lie below the band.
    backend->SetClip(std::nullopt);
    // Points, widths and colours are parallel lists with one entry per point. A width of 20 covers
    // y 1770 to 1790, so the probe at 1800 is just beside the line.
    backend->DrawPolyline({{{100, 1780}, {300, 1780}}, {20, 20}, {{0, 1, 1}, {0, 1, 1}}});
    TextCommand label;
    label.runs = {{"2048"}};
    label.fontSize = 120;
    label.position = {700, 1800};
    backend->DrawText(label);
    const Vec2 box = backend->MeasureText(label.runs, label.fontSize, label.bold);

    ASSERT_TRUE(backend->SaveScreenshot(path));
    backend->EndFrame();
    Shot shot(path);
    ASSERT_TRUE(shot.Ok()) << IMG_GetError();
    ASSERT_EQ(shot.Width(), 540);
    ASSERT_EQ(shot.Height(), 960);

    const Rgb red{255, 0, 0}, green{0, 255, 0}, white{255, 255, 255}, blue{0, 0, 255};
    struct Probe {
        const char* what;
        Vec2 at;
        Rgb expected;
    };
    // Positions are in reference units and chosen near edges, where a wrong shape shows. The
    // circle has a radius of 150: the probe 136 to its right is inside, while the one 116 across
    // and 116 down is about 164 away. That point is still within the bounding square, so a disc
    // drawn as a square would fail there.
    const Probe probes[] = {
        {"tile centre", {300, 400}, red},
        {"tile, just inside its left edge", {108, 400}, red},
        {"outside the tile's rounded corner", {110, 290}, CLEAR_RGB},
        {"bar centre", {800, 400}, green},
        {"bar's raised right end", {800 + 120 * 0.866f, 400 - 120 * 0.5f}, green},
        {"below the bar's right end", {800 + 120 * 0.866f, 400 + 120 * 0.5f}, CLEAR_RGB},
        {"circle centre", {540, 1000}, white},
        {"inside the circle's rim", {540 + 136, 1000}, white},
        {"outside the circle, diagonally", {540 + 116, 1000 + 116}, CLEAR_RGB},
        {"timer's first quarter", {260, 940}, blue},
        {"timer past its fill", {140, 940}, CLEAR_RGB},
        {"timer's second quarter", {260, 1060}, CLEAR_RGB},
        {"gradient middle", {880, 1000}, green},
        {"ring band", {540 + 85, 1350}, {255, 255, 0}},
        {"ring hole", {540, 1350}, CLEAR_RGB},
        {"clipped rect inside the clip", {270, 1550}, {255, 0, 255}},
        {"clipped rect above the clip", {270, 1480}, CLEAR_RGB},
        {"trail", {200, 1780}, {0, 255, 255}},
        {"beside the trail", {200, 1800}, CLEAR_RGB},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(Near(shot.At(p.at.x, p.at.y), p.expected)) << p.what;
    EXPECT_GT(shot.At(880, 870).r, 180) << "gradient top is red";
    EXPECT_GT(shot.At(880, 1130).b, 180) << "gradient bottom is blue";

    // The rounded corner is anti-aliased: some pixels on its rim are in between.
    int between = 0;
    // The tile's corner (100, 280) is pixel (50, 140), and its arc crosses this block of 20 x 20
    // pixels.
    for (int y = 140; y < 160; ++y) {
        for (int x = 50; x < 70; ++x) {
            const int r = shot.Pixel(x, y).r;
            // Red is 30 in the background and 255 in the tile, so a value between 60 and 220 is a
            // blend of the two; a hard edge would give none.
            between += r > 60 && r < 220;
        }
    }
    EXPECT_GT(between, 3);

    // The text is inside its measured box, and the box is about its size.
    EXPECT_GT(box.x, 200);
    // These bounds also keep the scan below inside the picture: a box 170 tall ends at pixel 942,
    // and twelve more rows stay under 960.
    EXPECT_LT(box.x, 400);
    EXPECT_GT(box.y, 110);
    EXPECT_LT(box.y, 170);
    // The label's position is its centre, so half the measured box goes to each side, and the
    // result is halved again for window pixels. A width of 280 would give left 280 and right 420.
    const int left = static_cast<int>((700 - box.x / 2) / 2),
              right = static_cast<int>((700 + box.x / 2) / 2);
    const int top = static_cast<int>((1800 - box.y / 2) / 2),
              bottom = static_cast<int>((1800 + box.y / 2) / 2);
    int inked = 0, stray = 0;
    // The scan goes 12 pixels beyond the box on each side, so that text spilling over its measured
    // size is found and counted as stray.
    for (int y = top - 12; y < bottom + 12; ++y) {
        for (int x = left - 12; x < right + 12; ++x) {
            const bool lit = shot.Pixel(x, y).r > 200;
            // One pixel of slack takes up the rounding in the box edges, which were cut down to
            // whole pixels.
            const bool inside = x >= left - 1 && x <= right + 1 && y >= top - 1 && y <= bottom + 1;
            (inside ? inked : stray) += lit;
        }
    }
    // At least a tenth of the box must be lit. Without this a label that drew nothing would pass,
    // as it leaves no stray pixels either.
    EXPECT_GT(inked, (right - left) * (bottom - top) / 10);
    EXPECT_EQ(stray, 0);
}

TEST_P(SdlRenderTest, WiderWindowLetterboxesTheFrame) {
    // The height limits the scale to 960 / 1920 = 0.5, so the frame is 540 pixels wide and leaves
    // a bar of (720 - 540) / 2 = 90 on each side. Pixels 20 and 700 are in the bars, 360 in the
    // frame.
    Open(720, 960);
    backend->BeginFrame(CLEAR);
    // Far larger than the frame: only the frame shows it.
    backend->DrawShape(Shape(ShapeKind::Rect, {540, 960}, {4000, 4000}, Color::White()));
    ASSERT_TRUE(backend->SaveScreenshot(path));
    backend->EndFrame();
    Shot shot(path);
    ASSERT_TRUE(shot.Ok());
    ASSERT_EQ(shot.Width(), 720);
    // The bars take the clear colour: one calm field around the frame.
    EXPECT_TRUE(Near(shot.Pixel(20, 480), CLEAR_RGB));
    EXPECT_TRUE(Near(shot.Pixel(360, 480), Rgb{255, 255, 255}));
    EXPECT_TRUE(Near(shot.Pixel(700, 480), CLEAR_RGB));

    // A path that cannot be written must give false and a single log line that names it.
    EXPECT_FALSE(backend->SaveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_EQ(LoggedContaining("/nonexistent-dir/shot.png"), 1);
}

TEST_P(SdlRenderTest, PicturesComeFromTheAssetFolderTintedAndTurned) {
    // Dropping ".png" from the screenshot's path gives a folder name that is just as unique to
    // this test and does not clash with the file.
    const std::filesystem::path assets = std::filesystem::path(path).replace_extension("");
    std::filesystem::create_directories(assets / "pics");
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(white, nullptr);
    // An opaque white picture leaves the tint as the sole source of colour, so the expected pixels
    // follow directly from the command.
    SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    ASSERT_EQ(IMG_SavePNG(white, (assets / "pics" / "dot.png").c_str()), 0);
    SDL_FreeSurface(white);

    Open(540, 960, assets.string());
    backend->BeginFrame(CLEAR);
    // 400 x 200 turned a quarter: it stands 200 wide and 400 tall.
    backend->DrawTexture({"pics/dot.png", {540, 960}, {400, 200}, 90, {1, 0.5f, 0}});
    ASSERT_TRUE(backend->SaveScreenshot(path));
    backend->EndFrame();
    std::filesystem::remove_all(assets);

    Shot shot(path);
    ASSERT_TRUE(shot.Ok());
    // The tint's 0.5 in green comes out near 128. The next two probes prove the turn: 170 above
    // the centre is inside only when the picture stands 400 tall, and 170 to the right is outside
    // only when it is 200 wide.
    EXPECT_TRUE(Near(shot.At(540, 960), {255, 128, 0}));
    EXPECT_TRUE(Near(shot.At(540, 790), {255, 128, 0}));
    EXPECT_TRUE(Near(shot.At(710, 960), CLEAR_RGB));
}

// Commands with bad numbers, and things that are missing, draw nothing and break nothing.
TEST_P(SdlRenderTest, BadCommandsDrawNothing) {
    Open();
    backend->BeginFrame(CLEAR);
    // Each comparison with NaN except != is false, so a test such as "size <= 0" lets it through;
    // bad numbers need a check of their own.
    const float nan = std::nanf("");
    ShapeCommand nanCentre = Shape(ShapeKind::Circle, {nan, 500}, {300, 300}, Color::White());
    ShapeCommand negative = Shape(ShapeKind::RoundedRect, {540, 960}, {-300, 300}, Color::White());
    ShapeCommand emptyFill = Shape(ShapeKind::Rect, {540, 960}, {300, 300}, Color::White());
    emptyFill.fill = FillMethod::Horizontal;
    emptyFill.fillAmount = 0;
    ShapeCommand noBand = Shape(ShapeKind::Ring, {540, 960}, {300, 300}, Color::White());
    noBand.thickness = nan;
    for (const ShapeCommand& cmd : {nanCentre, negative, emptyFill, noBand})
        backend->DrawShape(cmd);
    // A single point has no segment to draw. The line after it combines a NaN point with an empty
    // colour list.
    backend->DrawPolyline({{{100, 100}}, {40}, {Color::White()}});
    backend->DrawPolyline({{{100, 100}, {nan, 300}}, {40, 40}, {}});
    TextCommand text;
    text.runs = {{"9"}};
    text.fontSize = nan;
    backend->DrawText(text);
    text.fontSize = 1e9f;  // far past the largest size that is rasterised
    // With no alpha the label cannot mark the picture whatever its size, so this call checks that
    // a huge size is survived.
    text.color = Color::White().WithAlpha(0);
    backend->DrawText(text);
    for (int i = 0; i < 2; ++i)
        backend->DrawTexture({"no/such/picture.png", {540, 960}, {200, 200}, 0, Color::White()});
    // An empty clip hides everything, where SDL alone would read it as no clip.
    backend->SetClip(Rect{100, 100, 0, 50});
    // This would paint the whole frame white if the empty clip were ignored, so the pixel count at
    // the end would be far from zero.
    backend->DrawShape(Shape(ShapeKind::Rect, {540, 960}, {1080, 1920}, Color::White()));
    backend->SetClip(std::nullopt);
    ASSERT_TRUE(backend->SaveScreenshot(path));
    backend->EndFrame();

    Shot shot(path);
    ASSERT_TRUE(shot.Ok());
    // Every fourth pixel both ways gives 135 x 240 samples. The tolerance is 2 here instead of 10,
    // so that even a faint mark counts.
    int touched = 0;
    for (int y = 0; y < shot.Height(); y += 4) {
        for (int x = 0; x < shot.Width(); x += 4)
            touched += !Near(shot.Pixel(x, y), CLEAR_RGB, 2);
    }
    EXPECT_EQ(touched, 0);
    // The missing picture was drawn twice but may be logged once; otherwise a game would write a
    // line for it in each frame.
    EXPECT_EQ(LoggedContaining("no/such/picture.png"), 1);
}

// Hands everything on, and saves the picture of the frame it is told to just before
// that frame is presented (after a present a window's picture is undefined).
class CapturingBackend final : public RenderBackend {
public:
    // The wrapped backend is held by reference and must outlive this object.
    CapturingBackend(RenderBackend& inner, std::string path)
        : inner(inner), path(std::move(path)) {}
    void BeginFrame(Color clear) override { inner.BeginFrame(clear); }
    void DrawShape(const ShapeCommand& cmd) override { inner.DrawShape(cmd); }
    void DrawPolyline(const PolylineCommand& cmd) override { inner.DrawPolyline(cmd); }
    void DrawText(const TextCommand& cmd) override { inner.DrawText(cmd); }
    void DrawTexture(const TextureCommand& cmd) override { inner.DrawTexture(cmd); }
    Vec2 MeasureText(const std::vector<TextRun>& runs, float size, bool bold) override {
        return inner.MeasureText(runs, size, bold);
    }
    void SetClip(std::optional<Rect> clip) override { inner.SetClip(clip); }
    void EndFrame() override {
        if (capture)
            saved = inner.SaveScreenshot(path);
        inner.EndFrame();
    }
    bool SaveScreenshot(const std::string& p) override { return inner.SaveScreenshot(p); }
    // The partial-frame and backdrop calls go through as well, with their answers, so the filter
    // works with the real backend's support for them.
    bool BeginPartialFrame(Color clear) override { return inner.BeginPartialFrame(clear); }
    void RedrawArea(const Rect& area) override { inner.RedrawArea(area); }
    bool DrawBackdrop(uint64_t key) override { return inner.DrawBackdrop(key); }
    bool BeginBackdrop(uint64_t key) override {
        // Counts the requests to record a backdrop, including any that the inner backend turns
        // down.
        ++backdropsMade;
        return inner.BeginBackdrop(key);
    }
    void EndBackdrop() override { inner.EndBackdrop(); }

    RenderBackend& inner;
    std::string path;
    bool capture = false;
    bool saved = false;
    int backdropsMade = 0;
};

// Frame `k` of a small board: a still background and lanes, a block that rises out of
// the frame's bottom edge, a score that counts, a turned sparkle, a list in its clip
// whose middle row blinks, and a badge that comes and goes.
void DrawBoardFrame(RenderBackend& out, int k) {
    // An opaque rectangle over the full frame comes first, so nothing from an earlier frame shows
    // through when all of this is drawn again.
    out.DrawShape(Shape(ShapeKind::Rect, {540, 960}, {1080, 1920}, Color::FromHex("#2A2F45")));
    for (int lane = 0; lane < 4; ++lane) {
        // The lanes are nearly transparent, so painting one twice over the same pixels would make
        // it lighter. A partial redraw must therefore start from a restored background. They are
        // 2038 tall and run past both ends of the frame.
        ShapeCommand stripe = Shape(ShapeKind::RoundedRect, {209.0f + 220 * lane, 1016},
                                    {203, 2038}, Color::White().WithAlpha(0.03f));
        stripe.cornerRadius = 20;
        out.DrawShape(stripe);
    }
    // The centre moves by 53.7 units a frame, so the edges fall between pixels. At k = 0 the block
    // spans about y 1867 to 1956 and is cut by the frame's end at 1920.
    ShapeCommand block = Shape(ShapeKind::RoundedRect, {540, 1911.3f - 53.7f * k}, {162, 89},
                               Color::FromHex("#FCE94A"));
    block.cornerRadius = 18;
    out.DrawShape(block);
    TextCommand score;
    // The text goes from "0" to "10" and up to "70", so its width changes too, and the old digits
    // must be cleared away.
    score.runs = {{std::to_string(10 * k)}};
    score.fontSize = 96;
    score.position = {540, 90};
    score.color = Color::White();
    out.DrawText(score);
    // The line grows and turns together: at k = 7 it is 26 long at 105 degrees. The area to redraw
    // has to follow the turned shape, not its unturned size.
    ShapeCommand sparkle = Shape(ShapeKind::Rect, {724, 257}, {12.0f + 2 * k, 3}, Color::White());
    sparkle.rotationDeg = 15.0f * k;
    out.DrawShape(sparkle);
    out.SetClip(Rect{100, 600, 400, 300});
    // Row centres run from 590 to 910, while the clip covers y 600 to 900, so the first and last
    // rows are cut by it.
    for (int row = 0; row < 5; ++row) {
        const bool lit = row == 2 && k % 2 == 1;
        out.DrawShape(Shape(ShapeKind::Rect, {300, 590.0f + 80 * row}, {360, 60},
                            Color::FromHex(lit       ? "#FFFFFF"
                                           : row % 2 ? "#5CCBF5"
                                                     : "#F05050")));
    }
    out.SetClip(std::nullopt);
    // The badge shows at k = 1, 4 and 7 and is gone in the frame after, so both its arrival and
    // its removal have to be redrawn.
    if (k % 3 == 1)
        out.DrawShape(Shape(ShapeKind::Circle, {880, 1500}, {120, 120}, Color::FromHex("#50F080")));
}

// A picture built up frame by frame from redrawn parts and a kept backdrop is the
// picture a whole frame draws.
TEST_P(SdlRenderTest, PartialFramesDrawWhatWholeFramesDraw) {
    Open();
    // The fixture deletes just its own path, so the test removes this second file itself.
    const std::string partialPath = path + ".partial.png";
    CapturingBackend capturing(*backend, partialPath);
    // Calls run from the filter through the capturing wrapper to the SDL backend, so the wrapper
    // sees what the filter lets through.
    ChangedFrameFilter filter(capturing);
    // At k = 7 the middle row is lit and the badge is on, so the final picture holds each changing
    // part of the board.
    const int last = 7;
    for (int k = 0; k <= last; ++k) {
        capturing.capture = k == last;
        filter.BeginFrame(CLEAR);
        DrawBoardFrame(filter, k);
        filter.EndFrame();
    }
    ASSERT_TRUE(capturing.saved);
    EXPECT_EQ(filter.PartialCount(), last) << "every frame after the first redraws only parts";
    EXPECT_EQ(capturing.backdropsMade, 1) << "the background and lanes are kept once";

    // The same last frame again, now drawn straight into the backend with no filter, as the
    // reference.
    backend->BeginFrame(CLEAR);
    DrawBoardFrame(*backend, last);
    ASSERT_TRUE(backend->SaveScreenshot(path));
    backend->EndFrame();

    Shot partial(partialPath), whole(path);
    std::filesystem::remove(partialPath);
    ASSERT_TRUE(partial.Ok() && whole.Ok());
    // Each pixel is compared, with a tolerance of 1 that leaves room for rounding alone.
    int differ = 0;
    for (int y = 0; y < whole.Height(); ++y) {
        for (int x = 0; x < whole.Width(); ++x)
            differ += !Near(partial.Pixel(x, y), whole.Pixel(x, y), 1);
    }
    EXPECT_EQ(differ, 0);
}

// The names become part of each test's name and so of its screenshot path, which keeps the two
// runs apart.
INSTANTIATE_TEST_SUITE_P(Renderers, SdlRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Software" : "Default"; });

}  // namespace

namespace {

class SdlTextTest : public SdlBackendFixture {};

TextCommand Label(const std::string& text, float size, float scale = 1) {
    TextCommand cmd;
    cmd.runs = {{text}};
    cmd.fontSize = size;
    cmd.scale = scale;
    cmd.position = {540, 960};
    return cmd;
}

TEST_F(SdlTextTest, UnchangedTextIsRasterisedOnceAndDroppedWhenUnused) {
    Open(false);
    SdlTextRenderer& text = backend->text();
    // Each call is one complete frame, even with no labels, because unused text is dropped after a
    // number of frames.
    auto frame = [&](const std::vector<TextCommand>& labels) {
        backend->BeginFrame(CLEAR);
        for (const TextCommand& label : labels)
            backend->DrawText(label);
        backend->EndFrame();
    };
    // Three frames with two labels make six draws, of which two may rasterise.
    for (int i = 0; i < 3; ++i)
        frame({Label("Score", 40), Label("Best", 40)});
    EXPECT_EQ(text.stats().rasterised, 2);

    // A label growing by a fifth over half a second takes a few whole sizes, not a texture a frame.
    for (int i = 0; i <= 30; ++i)
        frame({Label("Score", 40, 1 + 0.2f * static_cast<float>(i) / 30)});
    // The 31 frames take the size from 40 to 48. Two textures were there already, and five more
    // are allowed for the whole growth.
    EXPECT_LE(text.stats().rasterised, 2 + 5);

    // Runs two frames more than the eviction limit, so the entries are past it wherever the count
    // begins.
    for (int64_t i = 0; i <= SdlTextRenderer::EVICT_AFTER_FRAMES + 1; ++i)
        frame({});
    EXPECT_EQ(text.stats().entries, 0u);
    const int64_t before = text.stats().rasterised;
    // Drawing the label again must rasterise it again, which shows that the texture had really
    // gone.
    frame({Label("Score", 40)});
    EXPECT_EQ(text.stats().rasterised, before + 1);
}

TEST_F(SdlTextTest, RunsSitOnOneLineAndNewlinesStack) {
    Open(false);
    auto measure = [&](std::vector<TextRun> runs) { return backend->MeasureText(runs, 80, true); };
    const Vec2 digits = measure({{"10"}});
    const Vec2 one = measure({{"1"}});
    const Vec2 zero = measure({{"0"}});
    EXPECT_NEAR(digits.x, one.x + zero.x, 2);
    EXPECT_NEAR(digits.y, one.y, 0.01);

    // A superscript is smaller, so it adds less than a full digit; raised, it makes the line
    // taller.
    const Vec2 power = measure({{"10"}, {"3", 0.6f, 0.45f}});
    // The superscript has a size factor of 0.6, so it should add about 0.6 of a digit; the bounds
    // of 0.4 and 0.8 leave room on both sides.
    EXPECT_GT(power.x, digits.x + zero.x * 0.4f);
    EXPECT_LT(power.x, digits.x + zero.x * 0.8f);
    EXPECT_GT(power.y, digits.y);

    const Vec2 small = measure({{"10", 0.5f}});
    EXPECT_NEAR(small.x, digits.x / 2, 3);

    const Vec2 lines = measure({{"10\n2048"}});
    EXPECT_NEAR(lines.y, 2 * digits.y, 1);
    // The width of stacked lines is that of the widest one, here "2048".
    EXPECT_NEAR(lines.x, measure({{"2048"}}).x, 0.01);
}

// The leaderboard's stated name length fits its row at the label's smallest size, even
// in the widest letters and with the player's own mark.
TEST_F(SdlTextTest, AClippedLeaderboardNameFitsItsRow) {
    Open(false);
    engine::Scene& scene = eng->scene();
    blendrix::LeaderboardView* view = blendrix::BuildLeaderboardView(scene);
    ASSERT_FALSE(view->rows.empty());
    engine::UILabel* label = view->rows[0].name;
    const float width = label->GetComponent<engine::RectTransform>()->sizeDelta.x;
    // The last entry is three bytes that form a single code point, so a clip that counted bytes
    // would cut it differently from the letters.
    for (const char* widest : {"W", "M", "@", "\xE2\x80\x94"}) {
        SCOPED_TRACE(widest);
        std::string name;
        for (int i = 0; i < 40; ++i)
            name += widest;
        label->text =
            blendrix::Utf8Text::Clip(name, blendrix::LeaderboardView::NAME_CODE_POINTS) + "  (you)";
        // At the smallest size the text must fit exactly. The fitted size that follows gets one
        // unit of slack.
        EXPECT_LE(backend->MeasureText(label->Runs(), label->minFontSize, label->bold).x, width);
        EXPECT_LE(
            backend->MeasureText(label->Runs(), label->FittedFontSize(*backend, width), label->bold)
                .x,
            width + 1);
    }
}

TEST_F(SdlTextTest, MissingFontsGiveOneErrorLineAndNoText) {
    Open(false, 540, 960, "/nonexistent-fonts");
    EXPECT_EQ(LoggedContaining("font"), 1);
    EXPECT_EQ(backend->MeasureText({{"2048"}}, 100, true), Vec2{});
    backend->BeginFrame(CLEAR);
    backend->DrawText(Label("2048", 200));
    ASSERT_TRUE(backend->SaveScreenshot(path));
    backend->EndFrame();
    Shot shot(path);
    ASSERT_TRUE(shot.Ok());
    EXPECT_TRUE(Near(shot.At(540, 960), CLEAR_RGB));
    // Still one line after measuring and drawing: the missing fonts are reported when the backend
    // opens, not at each use.
    EXPECT_EQ(LoggedContaining("font"), 1);
}

}  // namespace
