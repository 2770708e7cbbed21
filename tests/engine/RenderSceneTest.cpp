/*
 * Checks what SceneRenderer draws and in which order, by giving each sprite a whole-number width
 * and reading the widths back from the recorded shapes. Drawing follows sorting order first and
 * hierarchy order second, and leaves out inactive objects and disabled renderers. In builds with
 * the address sanitizer a further test hooks the allocator and demands that a steady scene is
 * drawn without a single allocation.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RecordingRenderBackend.h"
#include "engine/render/SceneRenderer.h"
#include "support/EngineFixture.h"

// g++ says so with a macro, clang with a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define BLENDRIX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in its own nested condition because a compiler without __has_feature could
// not parse the call, even behind a defined() check on the same line.
#define BLENDRIX_ASAN 1
#endif
#endif

#if defined(BLENDRIX_ASAN)
// From the sanitizer runtime (g++ ships the library but not this header).
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, size_t),
                                                         void (*)(const volatile void*));
#endif

using namespace engine;

namespace {

class RenderSceneTest : public EngineFixture {
protected:
    void Draw() { renderer.Render(scene(), backend); }
    // A sprite whose width tells it apart in the recorded frame.
    SpriteRenderer* Sprite(const char* name, float id, int order = 0,
                           GameObject* parent = nullptr) {
        auto* go = scene().CreateObject(name, parent ? &parent->transform() : nullptr);
        auto* s = go->AddComponent<SpriteRenderer>();
        // The id is the width in world units, so ids must be whole numbers and the object and its
        // parents must keep scale 1 for DrawnIds to recover them.
        s->size = {id, 1};
        s->sortingOrder = order;
        return s;
    }
    std::vector<int> DrawnIds() const {
        std::vector<int> ids;
        const float ppu = 1920.0f / 9.8f;
        // Only shapes are read, so a sprite of kind Texture would be missing from the result.
        // Rounding absorbs the float error of the division, where truncating could turn 2.9999
        // into 2.
        for (const ShapeCommand& s : backend.shapes)
            ids.push_back(static_cast<int>(std::lround(s.size.x / ppu)));
        return ids;
    }

    SceneRenderer renderer;
    RecordingRenderBackend backend;
};

TEST_F(RenderSceneTest, FrameClearsToTheCameraBackgroundOrADarkDefault) {
    Draw();
    EXPECT_EQ(backend.clearColor, Camera::DEFAULT_BACKGROUND);
    auto* cam = Make("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color::FromHex("#102030");
    Draw();
    EXPECT_EQ(backend.clearColor, Color::FromHex("#102030"));
    // These counters run on across draws, unlike the recorded commands, which are replaced each
    // time.
    EXPECT_EQ(backend.framesBegun, 2);
    EXPECT_EQ(backend.framesEnded, 2);
}

TEST_F(RenderSceneTest, SortingOrderFirstThenHierarchyOrder) {
    auto* board = Sprite("board", 1, 0);
    Sprite("tileA", 2, 1, &board->gameObject());
    auto* tileB = Sprite("tileB", 3, 1, &board->gameObject());
    Sprite("numberB", 4, 2, &tileB->gameObject());
    Sprite("background", 5, -10);
    Sprite("later root", 6, 0);
    Sprite("effect", 7, 1);  // same order as the tiles, later in the hierarchy
    Draw();
    // Order -10 comes first, then 0 (1 and 6), then 1 (2, 3 and 7), then 2. A child is not tied to
    // its parent: sprite 4 belongs to tileB but is drawn after the unrelated effect.
    EXPECT_EQ(DrawnIds(), (std::vector<int>{5, 1, 6, 2, 3, 7, 4}));

    // Only ties are affected: tileB passes tileA within order 1, while its child stays last with
    // order 2.
    tileB->gameObject().transform().SetAsFirstSibling();
    Draw();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{5, 1, 6, 3, 2, 7, 4}));
    EXPECT_EQ(renderer.LastDrawCount(), 7u);
}

TEST_F(RenderSceneTest, ManyEqualOrdersStillFollowTheHierarchy) {
    // Enough items that an unstable sort would shuffle equal orders.
    for (int id = 1; id <= 60; ++id)
        Sprite("tile", float(id), (id * 7) % 3);
    Draw();
    const std::vector<int> ids = DrawnIds();
    ASSERT_EQ(ids.size(), 60u);
    for (size_t i = 1; i < ids.size(); ++i) {
        // The order is worked out again from the id with the formula used above. It cycles through
        // 1, 2, 0, so the frame should start with ids 3, 6, 9 and go on with 1, 4, 7 once it
        // reaches order 1.
        const int prevOrder = (ids[i - 1] * 7) % 3, order = (ids[i] * 7) % 3;
        EXPECT_TRUE(prevOrder < order || (prevOrder == order && ids[i - 1] < ids[i]))
            << ids[i - 1] << " before " << ids[i];
    }
}

TEST_F(RenderSceneTest, InactiveObjectsAndDisabledRenderersAreSkipped) {
    auto* holder = Sprite("holder", 1);
    Sprite("child", 2, 0, &holder->gameObject());
    auto* hidden = Sprite("hidden", 3);
    auto* off = Sprite("off", 4);
    Sprite("shown", 5);
    hidden->gameObject().SetActive(false);
    off->SetEnabled(false);
    Draw();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{1, 2, 5}));

    holder->SetEnabled(false);
    Draw();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{2, 5})) << "a disabled renderer hides only itself";
    holder->gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{5})) << "an inactive object hides its subtree";
}

TEST_F(RenderSceneTest, DestroyedObjectsAreGoneAfterTheFrame) {
    auto* a = Sprite("a", 1);
    Sprite("b", 2);
    scene().Destroy(&a->gameObject());
    // Destroy only marks the object; drawing without a frame in between could still show it.
    Frames(1);
    Draw();
    EXPECT_EQ(DrawnIds(), (std::vector<int>{2}));
}

#if defined(BLENDRIX_ASAN)
// Counting is switched on only around the measured renders. The hook sees allocations from the
// whole process, on whatever thread they happen, hence the atomics.
std::atomic<bool> countAllocations{false};
std::atomic<int> allocations{0};
// Runs inside the allocator, so it must not allocate itself.
void OnMalloc(const volatile void*, size_t) {
    if (countAllocations)
        ++allocations;
}
void OnFree(const volatile void*) {}

TEST_F(RenderSceneTest, SteadyFrameDoesNotAllocate) {
    // Static, so repeating the test in one process does not install the hooks a second time.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnMalloc, OnFree) != 0;
    ASSERT_TRUE(installed);
    Make("Main Camera")->AddComponent<Camera>();
    for (int i = 0; i < 40; ++i) {
        auto* s = Sprite("tile", 1, i % 3);
        s->kind = i % 2 ? SpriteKind::RoundedRect : SpriteKind::Texture;
        // Too long for a string's inline buffer, so a copy of it made while drawing would show up
        // as an allocation. The label below works the same way.
        s->texture = "images/a-longer-texture-path-than-small-strings-hold.png";
        if (i % 5 == 0)
            s->gradientStops = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
        auto* label =
            scene().CreateObject("number", &s->gameObject().transform())->AddComponent<WorldText>();
        label->text = "1<sup>st</sup> and a label long enough to leave the small buffer";
    }
    auto* mover = Make("mover");
    mover->AddComponent<TrailRenderer>();
    auto* fx = Make("fx")->AddComponent<ParticleSystem>();
    fx->lifetimeMin = fx->lifetimeMax = 10;
    fx->Play();
    // The recording backend keeps its commands in vectors, and their growth would be counted
    // against the renderer.
    NullRenderBackend null;
    for (int i = 0; i < 20; ++i) {  // warm up: the trail fills to its steady length
        mover->transform().localPosition.x += 0.05f;
        Frames(1);
        renderer.RenderWorld(scene(), null);
    }
    allocations = 0;
    countAllocations = true;
    renderer.RenderWorld(scene(), null);
    renderer.RenderWorld(scene(), null);
    // Off again before the check, since the test framework may allocate too.
    countAllocations = false;
    EXPECT_EQ(allocations.load(), 0);
}
#endif

}  // namespace
