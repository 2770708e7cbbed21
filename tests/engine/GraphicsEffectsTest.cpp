/*
 * Runs trails and particle effects for a set time, draws them into a recording backend and checks
 * the recorded commands in pixels. Running frames ages points and particles, while Draw records
 * the current state and replaces what the last Draw left. A test therefore has to let time pass
 * first and draw before it looks at the backend.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// No camera is made here, so the pixel values rely on the default view, centred on 540, 960 at
// this scale.
constexpr float PPU = 1920.0f / 9.8f;

class GraphicsEffectsTest : public EngineFixture {
protected:
    void Draw() { renderer.Render(scene(), backend); }
    // Moves `go` one step to the right per frame.
    void MoveFrames(GameObject* go, int frames) {
        for (int i = 0; i < frames; ++i) {
            // The move comes before the frame, so the update in that frame already sees the new
            // position.
            go->transform().localPosition.x += 0.1f;
            Frames(1);
        }
    }

    SceneRenderer renderer;
    RecordingRenderBackend backend;
};

TEST_F(GraphicsEffectsTest, TrailRunsFromStartToEndAndAgesOut) {
    auto* go = Make("block");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->widthStart = 0.2f;
    trail->widthEnd = 0;
    trail->startColor = Color(1, 1, 1, 1);
    trail->endColor = Color(1, 1, 1, 0);
    // Ten steps of 0.1 put the object at x = 1 and lay one point per frame.
    MoveFrames(go, 10);
    EXPECT_EQ(trail->PointCount(), 10u);
    Draw();
    ASSERT_EQ(backend.polylines.size(), 1u);
    const PolylineCommand& line = backend.polylines[0];
    ASSERT_EQ(line.points.size(), 10u);
    // Points run from oldest to newest, so the last one is the head, at about 735.9 pixels. Width
    // and alpha fall towards the front, where the oldest point is.
    EXPECT_NEAR(line.points.back().x, 540 + 1.0f * PPU, 0.01f) << "the head is on the object";
    EXPECT_NEAR(line.widths.back(), 0.2f * PPU, 0.01f);
    EXPECT_LT(line.widths.front(), line.widths.back());
    EXPECT_LT(line.colors.front().a, line.colors.back().a);

    trail->SetEmitting(false);
    MoveFrames(go, 10);  // 1/6 s: the oldest points are gone, no new ones came
    // The points were laid in different frames, so they expire one after another and some must
    // still be left here.
    EXPECT_LT(trail->PointCount(), 10u);
    EXPECT_GT(trail->PointCount(), 0u);
    Seconds(0.25);
    EXPECT_EQ(trail->PointCount(), 0u);
    Draw();
    EXPECT_TRUE(backend.polylines.empty());
}

TEST_F(GraphicsEffectsTest, TrailSkipsStillFramesAndClears) {
    auto* go = Make("block");
    auto* trail = go->AddComponent<TrailRenderer>();
    Frames(5);
    // The first frame lays a point; the next four find the object in the same place and add
    // nothing.
    EXPECT_EQ(trail->PointCount(), 1u) << "a still object lays one point";
    MoveFrames(go, 3);
    trail->Clear();
    EXPECT_EQ(trail->PointCount(), 0u);
}

TEST_F(GraphicsEffectsTest, DisabledTrailIsNotDrawnAndDoesNotShowStalePoints) {
    auto* go = Make("block");
    auto* trail = go->AddComponent<TrailRenderer>();
    MoveFrames(go, 5);
    trail->SetEnabled(false);
    Draw();
    EXPECT_TRUE(backend.polylines.empty());
    Seconds(0.5);  // no updates ran while it was off
    trail->SetEnabled(true);
    // No frame runs between switching the trail on and drawing it, so a later update cannot be
    // what removes the old points.
    Draw();
    EXPECT_TRUE(backend.polylines.empty()) << "points older than their life are not drawn";
}

TEST_F(GraphicsEffectsTest, BurstLivesForItsLifetimeAndFades) {
    auto* fx = Make("pop")->AddComponent<ParticleSystem>();
    fx->burstCount = 8;
    // Lifetimes between 0.3 and 0.5 s fix the two checks below: at 0.2 s all eight particles must
    // still live, and at 0.55 s none may.
    fx->lifetimeMin = 0.3f;
    fx->lifetimeMax = 0.5f;
    fx->colors = {Color(1, 0, 0), Color(0, 0, 1)};
    EXPECT_FALSE(fx->IsAlive());
    fx->Play();
    EXPECT_TRUE(fx->IsAlive());
    Draw();
    ASSERT_EQ(backend.shapes.size(), 8u);
    for (const ShapeCommand& s : backend.shapes) {
        EXPECT_TRUE(s.color == Color(1, 0, 0) || s.color == Color(0, 0, 1));
        EXPECT_NEAR(s.center.x, 540, 0.01f) << "born on the emitter";
    }
    Seconds(0.2);
    Draw();
    ASSERT_EQ(backend.shapes.size(), 8u);
    for (const ShapeCommand& s : backend.shapes) {
        EXPECT_LT(s.color.a, 1.0f);
        // The bound comes to about 52.9 pixels, so each particle must have moved well away from
        // the centre by now.
        EXPECT_GT(Vec2(s.center.x - 540, s.center.y - 960).Length(), 0.2f * 1.5f * PPU * 0.9f);
    }
    Seconds(0.35);
    EXPECT_FALSE(fx->IsAlive());
    Draw();
    EXPECT_TRUE(backend.shapes.empty());
}

TEST_F(GraphicsEffectsTest, SameSeedSameBurst) {
    auto* fx = Make("confetti")->AddComponent<ParticleSystem>();
    fx->gravity = 9.8f;
    fx->spinMin = -180;
    fx->spinMax = 180;
    std::vector<ShapeCommand> runs[2];
    for (auto& run : runs) {
        // The effect draws its random values from this shared generator, so it is seeded anew
        // before each run. Clear then drops the particles of the run before, which would otherwise
        // add to the count.
        eng->looksRandom.Seed(42);
        fx->Clear();
        fx->Play();
        Frames(6);
        Draw();
        // Copies the commands, since the next Draw overwrites the backend's list.
        run = backend.shapes;
    }
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t i = 0; i < runs[0].size(); ++i) {
        EXPECT_EQ(runs[0][i].center, runs[1][i].center);
        EXPECT_EQ(runs[0][i].rotationDeg, runs[1][i].rotationDeg);
    }
}

TEST_F(GraphicsEffectsTest, GravityPullsDownAndEmitterMovesDoNotDragParticles) {
    auto* go = Make("confetti");
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->burstCount = 1;
    // Equal minimum and maximum values take the chance out of the burst, so its path can be worked
    // out by hand.
    fx->angleMin = fx->angleMax = 90;  // straight up
    fx->speedMin = fx->speedMax = 1;
    fx->gravity = 10;
    fx->lifetimeMin = fx->lifetimeMax = 2;
    fx->Play();
    // Moves the emitter after the burst; a particle tied to it would show up two units to the
    // right of 540.
    go->transform().localPosition = {2, 0};
    Seconds(0.5);  // v = 1 - 10 t: up until 0.1 s, well below the start by 0.5 s
    Draw();
    ASSERT_EQ(backend.shapes.size(), 1u);
    EXPECT_NEAR(backend.shapes[0].center.x, 540, 0.01f);
    // After 0.5 s the height is 0.5 - 1.25 = -0.75 units, about 147 pixels below the start. The
    // bound asks for 98, and larger y is lower on the screen.
    EXPECT_GT(backend.shapes[0].center.y, 960 + 0.5f * PPU);
}

TEST_F(GraphicsEffectsTest, RateEmitsOverDurationAndStopEndsIt) {
    auto* fx = Make("sparkle")->AddComponent<ParticleSystem>();
    fx->burstCount = 0;
    fx->rateOverTime = 30;
    fx->duration = 0.5f;
    // Outlives the whole test, so the count can change only through emission or Clear.
    fx->lifetimeMin = fx->lifetimeMax = 5;
    fx->Play();
    EXPECT_TRUE(fx->IsAlive()) << "emitting counts as alive before the first particle";
    Seconds(1);
    // 30 per second for 0.5 s makes 15; the tolerance of one allows for how emission falls on
    // frames.
    EXPECT_NEAR(static_cast<int>(fx->ParticleCount()), 15, 1);
    fx->Play();
    Seconds(0.1);
    fx->Stop();
    const size_t stopped = fx->ParticleCount();
    Seconds(0.2);
    // Stop ends emission but leaves the living particles, which is why Clear is needed before
    // IsAlive turns false.
    EXPECT_EQ(fx->ParticleCount(), stopped);
    fx->Clear();
    EXPECT_FALSE(fx->IsAlive());
}

TEST_F(GraphicsEffectsTest, ParticleCapIsLoggedOnce) {
    auto* fx = Make("pop")->AddComponent<ParticleSystem>();
    fx->burstCount = 30;
    fx->maxParticles = 40;
    fx->Play();
    // The second burst would bring the count to 60, so 20 particles are turned away, yet the
    // message may appear once only.
    fx->Play();
    EXPECT_EQ(fx->ParticleCount(), 40u);
    EXPECT_EQ(
        std::count(logged.begin(), logged.end(), "ParticleSystem 'pop': particle cap reached"), 1);
}

TEST_F(GraphicsEffectsTest, PlayOnEnableRestartsPooledEffects) {
    auto* go = Make("pop");
    auto* fx = go->AddComponent<ParticleSystem>();
    // Set after the component was added, so it takes effect when the object is switched off and on
    // again.
    fx->playOnEnable = true;
    go->SetActive(false);
    go->SetActive(true);
    // burstCount is not set here, so 12 is what its default gives.
    EXPECT_EQ(fx->ParticleCount(), 12u);
}

}  // namespace
