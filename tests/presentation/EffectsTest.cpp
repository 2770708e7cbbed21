/*
 * Runs the visual effects frame by frame on a manual clock and checks their colours, draw order,
 * timing, sounds and return to the pool. The base fixture sets up a pool, skins and a camera, and
 * tests spawn effects from the prefabs in its templates, start them and step time with Frames or
 * Seconds. Setting the time scale to 0 shows which effects run on real time and which rest during
 * a pause. The gem tests extend the fixture with a gem manager and a counter on a canvas, and
 * watch both at a finer time step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/BlockTemplates.h"
#include "app/EffectTemplates.h"
#include "data/GameData.h"
#include "engine/AudioBackend.h"
#include "engine/Clock.h"
#include "engine/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "framework/SoundName.h"
#include "game/Block.h"
#include "game/GPoolManager.h"
#include "platform/Haptics.h"
#include "platform/MemoryPreferenceStore.h"
#include "presentation/FlashEffect.h"
#include "presentation/GemEffect.h"
#include "presentation/GemEffectManager.h"
#include "presentation/HammerEffecColortHelper.h"
#include "presentation/InfEffect.h"
#include "presentation/LightEffect.h"
#include "presentation/LightEffect1.h"
#include "presentation/MaskedSpriteRenderer.h"
#include "presentation/MergeEffect.h"
#include "presentation/ScoreEffect.h"
#include "presentation/SkinLoader.h"
#include "presentation/SkinManager.h"
#include "presentation/SpriteMask.h"
#include "support/EngineFixture.h"

using namespace blendrix;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// Alpha is not compared; the tolerance of 0.002 per channel leaves room for tween rounding.
void ExpectColor(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 2e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 2e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 2e-3f) << what;
}

// Tells whether two colours are equal for the tests' purposes, ignoring alpha. It picks the
// expected branch rather than asserting anything.
bool Same(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
           std::abs(a.b - b.b) < 1e-3f;
}

// The pool, the shipped skins and a camera, on a manual clock of `fps` frames a second
// (the counter's pops are 10 ms long, so the gem tests look closer than 60 fps).
class EffectsTest : public EngineFixture {
protected:
    explicit EffectsTest(int fps = 60) {
        // The engine has to be replaced before anything is made below, because the pool, skins and
        // camera live in its scene and would go with the old one.
        if (fps != 60) {
            eng.reset();
            eng =
                std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(fps), 1234);
            eng->SetScene(std::make_unique<engine::Scene>("Test"));
        }
        // The store is declared further down but already constructed here, since members are built
        // before the constructor body runs.
        GameData::UseStore(&store);
        pool = Make("GPoolManager")->AddComponent<GPoolManager>();
        auto* skins = Make("SkinManager")->AddComponent<SkinManager>();
        skins->skinProperties = SkinLoader::LoadFolder(BLENDRIX_ASSET_DIR "/skins");
        Make("Main Camera")->AddComponent<engine::Camera>();
    }

    template <class T>
    T* SpawnEffect(const engine::Prefab* prefab) {
        return pool->Spawn(prefab)->GetComponent<T>();
    }
    // The prefab must already have a pool, as the result of FindPool is used directly.
    size_t Idle(const engine::Prefab* prefab) const { return pool->FindPool(prefab)->IdleCount(); }
    // Returns the live log by reference, so a test can clear it between cases. The cast relies on
    // the engine having been built with recording audio.
    std::vector<std::string>& Sounds() {
        return static_cast<engine::RecordingAudio&>(eng->audio()).played;
    }
    long Count(const std::string& sound) {
        return std::count(Sounds().begin(), Sounds().end(), sound);
    }

    MemoryPreferenceStore store;
    // Owns the prefabs. The pool is asked by prefab pointer, so spawning and looking up must use
    // the same template's get().
    BlockTemplates templates = MakeBlockTemplates();
    GPoolManager* pool = nullptr;
};

TEST_F(EffectsTest, MergeStreakTurnsTowardsTheSurvivor) {
    struct Case {
        const char* what;
        Vec3 survivor;  // the effect stands at the origin
        float before, expected;
    };
    // The result snaps to a quarter turn: a sideways drift of 0.05 or 0.09 on the minor axis does
    // not tilt it. With just 0.1 on both axes there is no clear direction, and the old angle of 37
    // stays.
    const Case cases[] = {
        {"survivor to the left", {-1.125f, 0.05f, 0}, 0, -90},
        {"survivor to the right", {1.125f, -0.05f, 0}, 0, 90},
        {"survivor below, a hair aside", {0.09f, -0.62f, 0}, 90, 0},
        {"survivor above", {-0.09f, 0.62f, 0}, 0, 180},
        {"on the spot: left as it was", {0.1f, -0.1f, 0}, 37, 37},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* fx = SpawnEffect<MergeEffect>(templates.mergeEffect.get());
        fx->transform().SetPosition({0, 0, 0});
        // Starting the "below" case at 90 shows that 0 is really written and not just left over.
        fx->transform().localRotation = c.before;
        fx->Init(c.survivor, 3, 1);
        EXPECT_FLOAT_EQ(fx->transform().localRotation, c.expected);
        pool->Despawn(&fx->gameObject());
    }
}

TEST_F(EffectsTest, MergeStreakTintsFromTheSurvivorToTheMergedValue) {
    // Index -1 stands for the infinite colour; the cases below compare against it.
    const Color inf = SkinManager::GetBlockColor(-1);
    struct Case {
        int index, offset;
        Color from, to;
    };
    // The end colour belongs to index plus offset: 3+1 ends on colour 4 and 10+2 on colour 12.
    // 307+0 is still an ordinary colour, while 306+2 = 308 is already infinite, and then the start
    // colour is infinite as well.
    const Case cases[] = {
        {3, 1, SkinManager::GetBlockColor(3), SkinManager::GetBlockColor(4)},
        // Past the skin's list: the list wraps round.
        {10, 2, SkinManager::GetBlockColor(10), SkinManager::GetBlockColor(12)},
        {307, 0, SkinManager::GetBlockColor(307), SkinManager::GetBlockColor(307)},
        // The infinite colour at once, no tween.
        {306, 2, inf, inf},
        {-1, 1, inf, inf},
    };
    const auto& list = SkinManager::CurrentSkinProperty().blockColors;
    ASSERT_FALSE(list.empty());
    // One turn of the list further on must give the same colour: with n entries, index n+2 equals
    // index 2.
    ExpectColor(SkinManager::GetBlockColor(static_cast<int>(list.size()) + 2),
                SkinManager::GetBlockColor(2), "the skin's list is cyclic");
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.index) + "+" + std::to_string(c.offset);
        SCOPED_TRACE(what);
        auto* fx = SpawnEffect<MergeEffect>(templates.mergeEffect.get());
        fx->Init({0, -0.62f, 0}, c.index, c.offset);
        ASSERT_FALSE(fx->renders.empty());
        for (engine::SpriteRenderer* s : fx->renders)
            ExpectColor(s->color, c.from, what + " at once");
        const bool infinite = Same(c.from, inf) && Same(c.to, inf);
        // A tween is expected for 307+0 too, although it starts and ends on the same colour.
        EXPECT_EQ(engine::IsTweening(static_cast<engine::Graphic*>(fx->renders[0])), !infinite);
        Seconds(MergeEffect::COLOR_SECONDS + 0.02);
        for (engine::SpriteRenderer* s : fx->renders)
            ExpectColor(s->color, c.to, what + " after the tween");
        // Comes on top of the colour time already played, so the clip is surely over by now.
        Seconds(MergeEffect::CLIP_SECONDS);
        EXPECT_FALSE(fx->gameObject().activeSelf()) << "back in the pool at the clip's end";
    }
    // All five cases were served by one object, because each effect was back in the pool before
    // the next spawn.
    EXPECT_EQ(Idle(templates.mergeEffect.get()), 1u);
}

TEST_F(EffectsTest, FlashDrawsAtTheGivenOrderInsideItsMaskAndEndsByItself) {
    for (int order : {20, 21, 30}) {
        SCOPED_TRACE(order);
        Block* b = pool->Spawn(templates.block.get())->GetComponent<Block>();
        b->SetNumber(11);
        engine::Time::SetTimeScale(0);  // real time: a pause does not hold it
        b->AfterSwapAnim(order);
        FlashEffect* flash = b->flashEffect;
        ASSERT_NE(flash, nullptr);
        EXPECT_TRUE(flash->gameObject().activeInHierarchy());
        for (MaskedSpriteRenderer* s : {flash->flash01, flash->flash02, flash->flash03}) {
            EXPECT_EQ(s->sortingOrder, order);
            EXPECT_TRUE(s->IsMasked());
        }
        // The mask's range encloses the streaks by one on either side: order 20 gives 19 to 21.
        EXPECT_EQ(flash->mask->backSortingOrder, order - 1);
        EXPECT_EQ(flash->mask->frontSortingOrder, order + 1);
        Seconds(0.25);
        EXPECT_GT(flash->bg->color.a, 0.5f) << "the glow is in";
        // The streaks travel downwards, so one that has started is below its starting height.
        EXPECT_LT(flash->flash01->transform().localPosition.y, FlashEffect::STREAK_FROM_Y);
        EXPECT_FLOAT_EQ(flash->flash03->transform().localPosition.y, FlashEffect::STREAK_FROM_Y)
            << "the third streak waits 0.4 s";
        Seconds(0.4);
        EXPECT_TRUE(flash->gameObject().activeSelf()) << "0.65 s: the last streak is still on";
        Seconds(0.1);
        EXPECT_FALSE(flash->gameObject().activeSelf()) << "0.75 s: switched off";
        EXPECT_FLOAT_EQ(flash->flash03->transform().localPosition.y, FlashEffect::STREAK_TO_Y);
        // Time runs again before the block goes back, so the next case starts from the normal
        // scale.
        engine::Time::SetTimeScale(1);
        pool->Despawn(&b->gameObject());
    }
}

TEST_F(EffectsTest, HammerBurstTakesTheBlockColourAndTheInfiniteOneForARainbow) {
    const Color inf = SkinManager::GetInfBlock().bgColor;
    // If both colours matched, the case for 11 would pass whichever one the effect had used.
    ASSERT_FALSE(Same(inf, SkinManager::GetBlockColor(11)))
        << "the skin must tell the two apart for this test to mean anything";
    struct Case {
        int index;
        Color expected;
    };
    // Index 11 takes the infinite colour. Putting 10 after it means that a colour left over on a
    // reused effect would show.
    for (const Case& c : {Case{3, SkinManager::GetBlockColor(3)}, Case{11, inf},
                          Case{10, SkinManager::GetBlockColor(10)}}) {
        SCOPED_TRACE(c.index);
        auto* fx = SpawnEffect<HammerEffecColortHelper>(templates.hammerEffect.get());
        fx->InitAndPlay({1.2f, -0.5f, 0}, c.index);
        ExpectColor(fx->ps01->color, c.expected, "start colour");
        EXPECT_EQ(fx->transform().position(), (Vec3{1.2f, -0.5f, 0}));
        // Particles must exist right after the call, without a frame having passed.
        EXPECT_GT(fx->ps01->ParticleCount(), 0u);
        Seconds(0.3);
        EXPECT_TRUE(fx->gameObject().activeSelf()) << "chips still flying";
        Seconds(1.0);
        EXPECT_FALSE(fx->gameObject().activeSelf()) << "back once the last chip is gone";
    }
}

TEST_F(EffectsTest, ScreenTwinkleRunsThroughAPauseAndTheBoardOneRests) {
    engine::Canvas* canvas = engine::CreateCanvas(scene(), "Screen", 0);
    LightEffect* screen = BuildTwinkle(scene(), &canvas->transform(), {10, 20}, 60, Color::White());
    screen->loopTime = 0.5f;
    auto* board = Make("BoardTwinkle")->AddComponent<LightEffect1>();
    board->loopTime = 0.5f;
    board->randomRange = 0.2f;
    // Both twinkles get their first frame while time still runs, so the pause afterwards is the
    // one difference under test.
    Frames(1);  // Start
    EXPECT_EQ(screen->transform().localScale.x, 0);
    engine::Time::SetTimeScale(0);
    float screenPeak = 0, boardPeak = 0;
    // 180 frames at 60 fps are 3 s of real time, six times the loop time of 0.5 s. The peak is
    // kept because the scale rises and falls, and one sample could land between twinkles.
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        screenPeak = std::max(screenPeak, screen->transform().localScale.x);
        boardPeak = std::max(boardPeak, board->transform().localScale.x);
    }
    // The 0.9 allows for frames that miss the exact top of the pulse.
    EXPECT_GE(screenPeak, screen->minSize * 0.9f);
    EXPECT_EQ(boardPeak, 0) << "no twinkle starts on a paused board";
    const engine::Vec2 at = screen->_rect->anchoredPosition;
    // The twinkle moves about, but must stay within randomRange of the point (10, 20) it was built
    // at.
    EXPECT_LE(std::hypot(at.x - 10, at.y - 20), screen->randomRange + 1e-3f);
    engine::Time::SetTimeScale(1);
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // boardPeak was still 0 after the pause, so a peak found here comes from the running
        // frames.
        boardPeak = std::max(boardPeak, board->transform().localScale.x);
    }
    EXPECT_GE(boardPeak, board->minSize * 0.9f);
}

TEST_F(EffectsTest, RingsAndScorePopGoBackToThePoolOnRealTime) {
    engine::Time::SetTimeScale(0);
    auto* rings = SpawnEffect<InfEffect>(templates.infEffect.get());
    rings->Init({0.5f, 1}, 30);
    EXPECT_EQ(Sounds(), std::vector<std::string>{SoundName::DISAPPEAR_INF});
    // The rings stack downwards from just under the given order: 30 gives 29, 28 and 27.
    EXPECT_EQ(rings->greenOne->sortingOrder, 29);
    EXPECT_EQ(rings->yelowOne->sortingOrder, 28);
    EXPECT_EQ(rings->blueOne->sortingOrder, 27);
    auto* score = SpawnEffect<ScoreEffect>(templates.scoreEffect.get());
    score->DoAnim({0, 1}, 24);
    EXPECT_EQ(score->text->text, "+24");
    // The text starts BELOW units under the given point.
    EXPECT_NEAR(score->text->transform().position().y, 1 - ScoreEffect::BELOW, 1e-4f);
    // The steps add up to 0.45, 0.55, 0.65 and 0.75 s. The score must vanish between the first two
    // and the rings between the last two, around their end at 0.7 s.
    Seconds(0.45);
    EXPECT_GT(rings->blueOne->transform().localScale.x, 0.9f) << "grown";
    EXPECT_TRUE(score->gameObject().activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(score->gameObject().activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(rings->gameObject().activeSelf());
    Seconds(0.1);
    EXPECT_FALSE(rings->gameObject().activeSelf()) << "0.2 + 0.5 s after the call";
    // Scaled back to 0, so the ring does not show at full size when the effect is used again.
    EXPECT_EQ(rings->greenOne->transform().localScale.x, 0);
}

// --- the gems ---

class GemEffectTest : public EffectsTest {
protected:
    // 1000 fps makes a frame 1 ms, so a 10 ms pop spans about ten frames; at 60 fps one frame
    // lasts nearly 17 ms and could step right over it.
    GemEffectTest() : EffectsTest(1000) {
        gems = BuildGemEffectManager(scene(), templates.gem.get(), templates.gemSparkle.get());
        engine::Canvas* bar = engine::CreateCanvas(scene(), "Bar", 50);
        engine::UIImage* icon =
            engine::CreateImage(scene(), "Diamond", &bar->transform(), Color::White());
        counter = icon->GetComponent<engine::RectTransform>();
        counter->SetAnchors({0, 1});
        counter->anchoredPosition = {100, -115};
        counter->sizeDelta = {60, 60};
        // The manager needs to know the counter before a single gem flies, since DoAnimSingleGem
        // is given just the starting point.
        gems->gemTarget = counter;
    }

    struct Run {
        // Total since the sound log was last cleared, unlike pops and ticks, which cover one Watch
        // call.
        long chimes = 0;
        // Seconds from the start of the Watch call, or -1 when nothing chimed.
        double lastChimeAt = -1;
        int pops = 0;
        int ticks = 0;
    };
    // Plays until `seconds` have passed, noting each chime and each pop of the counter.
    Run Watch(double seconds) {
        Run r;
        // The tick count keeps running across calls, so the difference is what this stretch added.
        const int startTicks = Haptics::TickCount();
        float before = counter->transform().localScale.x;
        // Holds for the 1 ms frames of this fixture; another frame rate would need another factor.
        const int frames = static_cast<int>(seconds * 1000);
        for (int i = 1; i <= frames; ++i) {
            Frames(1);
            const float now = counter->transform().localScale.x;
            // Counts upward crossings of 1.19, so a pop that stays high for several frames counts
            // once. The scale has to drop below that again before the next pop can count.
            if (now >= 1.19f && before < 1.19f)
                ++r.pops;
            before = now;
            const long chimes = Count(SoundName::DIAMOND_2);
            // Comparing totals notices new chimes even when two land in the same frame.
            if (chimes > r.chimes) {
                r.chimes = chimes;
                r.lastChimeAt = i / 1000.0;
            }
        }
        r.ticks = Haptics::TickCount() - startTicks;
        return r;
    }

    GemEffectManager* gems = nullptr;
    engine::RectTransform* counter = nullptr;
};

TEST_F(GemEffectTest, BurstFliesEveryGemToTheCounterAndPopsItForEach) {
    ASSERT_EQ(gems->gems.size(), 20u);
    struct Case {
        const char* what;
        bool fewer, paused, haptics;
        int expected;
    };
    const Case cases[] = {
        {"reward", false, false, true, 20},
        {"plain compliment", true, false, true, 15},
        {"during a pause", false, true, true, 20},
        {"haptics off", false, false, false, 20},
    };
    // The cases share one manager and one counter, so each must have finished before the next. The
    // sounds are cleared first because Watch reads the whole log.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sounds().clear();
        GameData::SetIsViBrate(c.haptics);
        engine::Time::SetTimeScale(c.paused ? 0 : 1);
        EXPECT_EQ(gems->BurstGemCount(c.fewer), c.expected);
        gems->DoAnimGem(counter, c.fewer);
        EXPECT_EQ(Count(SoundName::BUY_DIAMOND), 1);
        const Run r = Watch(2.5);
        EXPECT_EQ(Count(SoundName::BUY_DIAMOND), 1);
        EXPECT_EQ(r.chimes, c.expected);
        // Gems leave 0.05 s apart and the first lands after 0.9 s: 20 gems give 19 * 0.05 + 0.9 =
        // 1.85 s, 15 give 1.6 s. Both fit in the 2.5 s watched.
        EXPECT_NEAR(r.lastChimeAt, (c.expected - 1) * 0.05 + 0.9, 0.01);
        EXPECT_EQ(r.pops, c.expected) << "one pop per gem";
        // The haptics setting silences the ticks alone; chimes and pops stay at the full count.
        EXPECT_EQ(r.ticks, c.haptics ? c.expected : 0);
        // After many overlapping flights the counter must be back at its exact size, or it would
        // grow or shrink from burst to burst.
        EXPECT_FLOAT_EQ(counter->transform().localScale.x, 1);
        for (GemEffect* g : gems->gems)
            EXPECT_FALSE(g->gameObject().activeSelf()) << "every gem put away";
    }
    engine::Time::SetTimeScale(1);
}

TEST_F(GemEffectTest, FewGemsWithTheSmallerRewardFlyNone) {
    gems->gems.resize(4);
    // The smaller reward turns 20 gems into 15, but with 4 it must stop at 0 and not go negative.
    EXPECT_EQ(gems->BurstGemCount(true), 0);
    gems->DoAnimGem(counter, true);
    const Run r = Watch(1.5);
    EXPECT_EQ(r.chimes, 0);
    EXPECT_EQ(r.pops, 0);
    // The opening sound plays even when no gem flies.
    EXPECT_EQ(Count(SoundName::BUY_DIAMOND), 1);
}

TEST_F(GemEffectTest, SingleGemFliesFromTheBoardToTheCounterAndGoesBack) {
    GameData::SetIsViBrate(true);
    // The flight has to finish on real time, with game time stopped.
    engine::Time::SetTimeScale(0);
    gems->DoAnimSingleGem({0.5f, -1, 0});
    const auto* gemPool = pool->FindPool(templates.gem.get());
    ASSERT_NE(gemPool, nullptr);
    ASSERT_EQ(gemPool->SpawnedCount(), 1u);
    // The two stretches end at 0.45 and 0.55 s, which brackets the landing at 0.5 s.
    Run r = Watch(0.45);
    EXPECT_EQ(r.chimes, 0);
    r = Watch(0.1);
    EXPECT_EQ(r.chimes, 1) << "chimes as it lands, 0.5 s on";
    EXPECT_EQ(r.pops, 1);
    EXPECT_EQ(r.ticks, 1);
    // The gem has left the spawned set and is idle, so it was returned for reuse and not
    // destroyed.
    EXPECT_EQ(gemPool->SpawnedCount(), 0u);
    EXPECT_EQ(gemPool->IdleCount(), 1u);
    engine::Time::SetTimeScale(1);
}

}  // namespace
