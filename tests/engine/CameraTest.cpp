/*
 * Checks how a camera turns world units into pixels and back, and which camera counts as the main
 * one. The expected values assume a view whose centre is pixel 540, 960, with world y pointing up
 * and screen y pointing down.
 */
#include <gtest/gtest.h>

#include "engine/graphics/Camera.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// The view is twice the orthographic size high, so a size of 4.9 spreads 9.8 units over 1920
// pixels, about 195.9 pixels per unit.
constexpr float PPU = 1920.0f / 9.8f;

class CameraTest : public EngineFixture {
protected:
    Camera* MakeCamera(Vec3 position = {}, float size = 4.9f) {
        auto* go = Make("Main Camera");
        go->transform().localPosition = position;
        auto* cam = go->AddComponent<Camera>();
        cam->orthographicSize = size;
        return cam;
    }
};

struct Conversion {
    Vec3 cameraAt;
    float size;
    Vec3 world;
    Vec2 screen;
};

// World y is subtracted from 960 because screen y grows downwards. Doubling the size to 9.8 halves
// the scale, so one unit covers about 98 pixels.
TEST_F(CameraTest, WorldToScreenInTheReferenceFrame) {
    const Conversion cases[] = {
        {{0, 0}, 4.9f, {0, 0}, {540, 960}},
        {{0, 0}, 4.9f, {0, 3.422f}, {540, 960 - 3.422f * PPU}},  // row 0 of the board, ~290 px
        {{0, 0}, 4.9f, {0, -2.6f}, {540, 960 + 2.6f * PPU}},     // the end line, ~1469 px
        {{0, 0}, 4.9f, {-540 / PPU, 4.9f}, {0, 0}},              // top-left corner
        {{1, 2, -10}, 4.9f, {1, 2}, {540, 960}},                 // the view follows the camera
        {{0, 0}, 9.8f, {1, 1}, {540 + PPU / 2, 960 - PPU / 2}},  // a larger view zooms out
    };
    for (const Conversion& c : cases) {
        Camera* cam = MakeCamera(c.cameraAt, c.size);
        const Vec2 s = cam->WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 0.01f) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(s.y, c.screen.y, 0.01f) << c.world.x << "," << c.world.y;
        // Each case makes its own camera, so the last one is removed and a frame is run before the
        // next.
        scene().Destroy(&cam->gameObject());
        Frames(1);
    }
    EXPECT_NEAR(960 - 3.422f * PPU, 289.6f, 0.1f);
}

TEST_F(CameraTest, ScreenToWorldRoundTripsAndIgnoresDepth) {
    Camera* cam = MakeCamera({0.3f, -1.2f, -10});
    EXPECT_NEAR(cam->PixelsPerUnit(), PPU, 1e-3f);
    for (Vec2 screen : {Vec2{0, 0}, Vec2{540, 960}, Vec2{1080, 1920}, Vec2{123.5f, 1533}}) {
        const Vec3 world = cam->ScreenToWorldPoint(screen);
        // The camera sits at depth -10, but the converted point must lie on the plane at 0.
        EXPECT_EQ(world.z, 0);
        const Vec2 back = cam->WorldToScreenPoint(world);
        EXPECT_NEAR(back.x, screen.x, 1e-3f);
        EXPECT_NEAR(back.y, screen.y, 1e-3f);
    }
    const Vec3 centre = cam->ScreenToWorldPoint({540, 960});
    EXPECT_NEAR(centre.x, 0.3f, 1e-5f);
    EXPECT_NEAR(centre.y, -1.2f, 1e-5f);
}

TEST_F(CameraTest, NonPositiveSizeFallsBackToTheDefaultView) {
    // NaN compares false with everything, so a plain check for size <= 0 would let it through.
    for (float size : {0.0f, -3.0f, std::nanf("")}) {
        Camera* cam = MakeCamera({}, size);
        EXPECT_NEAR(cam->PixelsPerUnit(), PPU, 1e-3f) << size;
        scene().Destroy(&cam->gameObject());
        Frames(1);
    }
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* hidden = MakeCamera();
    Camera* off = MakeCamera();
    Camera* live = MakeCamera();
    hidden->gameObject().SetActive(false);
    off->SetEnabled(false);
    EXPECT_EQ(Camera::main(), live);
    hidden->gameObject().SetActive(true);
    // Creation order decides among usable cameras, so the first one wins again once it is active.
    EXPECT_EQ(Camera::main(), hidden);
}

}  // namespace
