/*
 * Follows blocks through their life: spawned from a pool, numbered, merged, shot, selected,
 * destroyed and handed out again. BlockTest works on single blocks with only the managers they
 * need, while BlockInGameTest opens the real game and checks labels, skins and dragging on its
 * board. Most checks start an animation, let a set time pass and look at the state before and
 * after. Setting the time scale to 0 tells animations on real time, which go on, from those on
 * game time, which freeze.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/BlockTemplates.h"
#include "data/GameData.h"
#include "engine/AudioBackend.h"
#include "engine/Time.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/TrailRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "game/Block.h"
#include "game/BlockUI.h"
#include "game/GPoolManager.h"
#include "game/GameManager.h"
#include "game/NotBlock.h"
#include "game/VerticalLine.h"
#include "presentation/FlashEffect.h"
#include "presentation/MergeEffect.h"
#include "presentation/SkinLoader.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/gamebar/GameBarController.h"
#include "support/EngineFixture.h"
#include "support/GameFixture.h"

using namespace blendrix;
using engine::Color;
using engine::GameObject;
using engine::Vec3;

namespace {

// Compares channel by channel with a small tolerance, because a colour that was animated or
// converted need not match bit for bit.
void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 2e-3f) << what;
    EXPECT_NEAR(actual.g, expected.g, 2e-3f) << what;
    EXPECT_NEAR(actual.b, expected.b, 2e-3f) << what;
    EXPECT_NEAR(actual.a, expected.a, 2e-3f) << what;
}

// Blocks on their own: the pool, the shipped skins and the bar, no game controller.
class BlockTest : public EngineFixture {
protected:
    BlockTest() {
        pool = Make("GPoolManager")->AddComponent<GPoolManager>();
        skins = Make("SkinManager")->AddComponent<SkinManager>();
        // Spawned blocks and the static colour getters both depend on the skins, so they are
        // loaded here, before a test spawns anything.
        skins->skinProperties = SkinLoader::LoadFolder(BLENDRIX_ASSET_DIR "/skins");
        Make("GameBar")->AddComponent<GameBarController>();
        camera = Make("Main Camera")->AddComponent<engine::Camera>();
    }

    Block* Spawn(int value) {
        GameObject* go = pool->Spawn(templates.block.get());
        auto* b = go->GetComponent<Block>();
        // A block straight from the pool keeps its tile hidden until it gets a number, so this
        // step belongs to every spawn.
        b->SetNumber(value);
        return b;
    }
    void Despawn(Block* b) { pool->Despawn(&b->gameObject()); }
    bool Active(const engine::Component* c) const { return c->gameObject().activeInHierarchy(); }
    std::vector<std::string>& Sounds() {
        // Valid only while the fixture's engine runs on RecordingAudio; with another backend the
        // cast would be undefined behaviour.
        return static_cast<engine::RecordingAudio&>(eng->audio()).played;
    }

    // The pool is given raw pointers to these templates and finds the matching pool by the same
    // pointer, so they have to stay alive and in place throughout a test.
    BlockTemplates templates = MakeBlockTemplates();
    GPoolManager* pool = nullptr;
    SkinManager* skins = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(BlockTest, RainbowBlockShowsNoLabelAndKeepsItThroughThemeChanges) {
    Block* b = Spawn(10);
    EXPECT_TRUE(Active(b->fntRenderer)) << "value 10 wears its front picture";
    EXPECT_FALSE(Active(b->rainbow));

    // The merge that makes it: label hidden at the start, rainbow fading in on real time.
    b->OnStartMerge(b, 1);
    // This sets num at once, as the next check shows; only the picture takes time. Code that reads
    // num during the fade already sees the rainbow value.
    b->DoAnimSetNumberWithoutActualySetNumber(Constant::RAINBOW_BLOCK);
    EXPECT_EQ(b->num, Constant::RAINBOW_BLOCK);
    EXPECT_FLOAT_EQ(b->numberText->color.a, 0);
    EXPECT_TRUE(Active(b->rainbow));
    EXPECT_FLOAT_EQ(b->rainbow->color.a, 0);
    EXPECT_FLOAT_EQ(b->fntRenderer->color.a, 0);
    engine::Time::SetTimeScale(0);
    // Game time stands still here, so the fade can finish only on real time.
    Seconds(0.35);
    EXPECT_FLOAT_EQ(b->rainbow->color.a, 1);
    ExpectColor(b->renderer->color, SkinManager::GetInfBlock().bgColor, "rainbow tile");
    engine::Time::SetTimeScale(1);

    for (const char* skin : {"Classic", "Default"}) {
        skins->currentSkin = skin;
        // A theme change sets the colours again, which could bring the hidden label back. Its
        // alpha has to stay 0 under both skins.
        b->UpdateTheme();
        EXPECT_FLOAT_EQ(b->numberText->color.a, 0) << skin;
        EXPECT_TRUE(Active(b->rainbow)) << skin;
        ExpectColor(b->renderer->color, SkinManager::GetInfBlock().bgColor, skin);
    }
}

TEST_F(BlockTest, DiamondComesGoesAndIsCollectedOnce) {
    Block* b = Spawn(4);
    engine::Transform& gem = b->diamondParent->transform();
    b->SetIsHasDiamond(true);
    EXPECT_TRUE(b->isHasCoin);
    EXPECT_FLOAT_EQ(gem.localScale.x, 0) << "it grows in";
    Seconds(0.35);
    EXPECT_FLOAT_EQ(gem.localScale.x, 1);

    b->SetIsHasDiamond(true);
    // The first animation has ended by now, so a running tween could only come from the repeated
    // call.
    EXPECT_FALSE(engine::IsTweening(&gem)) << "a second call must not replay the animation";
    EXPECT_FLOAT_EQ(gem.localScale.x, 1);

    // The flying diamond no longer belongs to the block: the flag and the block's own picture go
    // at once, and the return value tells whether there was one to send.
    EXPECT_TRUE(b->FlyDiamond());
    EXPECT_FALSE(b->isHasCoin);
    EXPECT_FALSE(b->diamondParent->activeSelf());
    EXPECT_FALSE(b->FlyDiamond()) << "one diamond flies once";

    // Taken away with the animation: it swells, counts as gone, then shrinks away.
    b->SetIsHasDiamond(true, false);
    // The flag outlives the call: it is still set right after it, is cleared within 0.25 s, and
    // the picture goes some time later. Code that reads isHasCoin straight after the call still
    // sees a diamond.
    b->SetIsHasDiamond(false, true);
    EXPECT_TRUE(b->isHasCoin);
    Seconds(0.25);
    EXPECT_FALSE(b->isHasCoin);
    EXPECT_TRUE(b->diamondParent->activeSelf());
    Seconds(0.3);
    EXPECT_FALSE(b->diamondParent->activeSelf());
}

TEST_F(BlockTest, MergeHeadsForTheNextColourAndPastTheLastIndexForTheRainbow) {
    struct Case {
        int num, offset;
        Color expected;
    };
    // The target is num + offset. 10 + 298 = 308 still has a colour of its own, while 10 + 299 =
    // 309 and 300 + 100 = 400 lie past the end and head for the rainbow.
    const Case cases[] = {
        {3, 1, SkinManager::GetBlockColor(4)},
        {10, 298, SkinManager::GetBlockColor(308)},
        {10, 299, SkinManager::GetInfBlock().bgColor},
        {300, 100, SkinManager::GetInfBlock().bgColor},
    };
    // If these two colours were equal, the cases on either side of the limit could not be told
    // apart.
    ASSERT_NE(SkinManager::GetBlockColor(308), SkinManager::GetInfBlock().bgColor);
    engine::Time::SetTimeScale(0);  // the colour runs on real time, through a pause
    for (const Case& c : cases) {
        Block* b = Spawn(c.num);
        b->OnStartMerge(b, c.offset);
        // A merging block is raised from its resting order of 1, so it is drawn above its
        // neighbours.
        EXPECT_EQ(b->SortingOrder(), 2);
        EXPECT_FLOAT_EQ(b->numberText->color.a, 0);
        Seconds(0.35);
        ExpectColor(b->renderer->color, c.expected, std::to_string(c.num + c.offset).c_str());
        Despawn(b);
    }
}

TEST_F(BlockTest, BlockFromThePoolAgainIsReset) {
    Block* b = Spawn(4);
    // The calls from here on dirty as much state as they can: drag, selection, diamond, trail,
    // flash, sorting order and rotation.
    b->EnableDrag();
    b->OnChooseToSwap();
    b->SetIsHasDiamond(true);
    b->SetDiamond();
    b->OnStartShoot();
    b->AfterSwapAnim(30);
    b->UpdateSortingOrder(20);
    b->transform().localRotation = 30;
    // Three frames leave the animations part-way, so the block goes back to the pool with them
    // still unfinished.
    Frames(3);
    Despawn(b);

    Block* again = Spawn(1);
    // The pool has to hand out the very same block; a fresh one would pass the checks below
    // without any reset.
    ASSERT_EQ(again, b);
    Frames(30);  // nothing left over keeps animating it
    EXPECT_EQ(again->transform().localScale, Vec3::One());
    EXPECT_FLOAT_EQ(again->transform().localRotation, 0);
    EXPECT_FALSE(Active(again->blockSelection));
    EXPECT_FLOAT_EQ(again->blockSelection->color.a, 0);
    EXPECT_FALSE(again->isCoin);
    EXPECT_FALSE(again->isHasCoin);
    EXPECT_FALSE(again->canDrag);
    EXPECT_FALSE(again->diamondParent->activeSelf());
    EXPECT_FALSE(again->flashEffect->gameObject().activeSelf());
    EXPECT_FALSE(again->trail->enabled());
    EXPECT_FLOAT_EQ(again->diamondStaEffect->localScale.x, 0);
    EXPECT_EQ(again->SortingOrder(), 1);
    EXPECT_EQ(again->renderer->sortingOrder, 1);
    // The label rests at 6 and the diamond at 7, above the tile at 1, so both are drawn over it.
    // All have to return from the order of 20 set before.
    EXPECT_EQ(again->numberText->sortingOrder, 6);
    EXPECT_EQ(again->diamond->sortingOrder, 7);

    Despawn(again);
    EXPECT_FALSE(pool->Spawn(templates.block.get())
                     ->GetComponent<Block>()
                     ->renderer->gameObject()
                     .activeSelf())
        << "the tile waits for a number";
}

TEST_F(BlockTest, ShotTrailTakesTheTileColourOrTheLabelsOnAWhiteTile) {
    struct Case {
        int value;
        bool labelColour;
    };
    for (const Case c : {Case{4, false}, Case{Constant::RAINBOW_BLOCK, true}}) {
        Block* b = Spawn(c.value);
        b->EnableDrag();
        // OnStartShoot has to undo this lift, or the picture would fly one unit above its block.
        b->renderer->transform().localPosition = {0, 1, 0};  // lifted by a drag
        b->OnStartShoot();
        EXPECT_FALSE(b->canDrag);
        EXPECT_EQ(b->SortingOrder(), 1);
        EXPECT_EQ(b->renderer->transform().localPosition, Vec3{});
        EXPECT_TRUE(b->trail->enabled());
        // The rainbow tile is white, so its trail borrows the label's colour. That label is
        // invisible, with alpha 0, which is why the trail's alpha must be set outright and not
        // multiplied.
        const Color base = c.labelColour ? b->numberText->color : b->renderer->color;
        ExpectColor(b->trail->startColor, base.WithAlpha(0.8f), "trail head");
        ExpectColor(b->trail->endColor, base.WithAlpha(0), "trail tail");
        b->OnFinishShoot();
        EXPECT_FALSE(b->trail->enabled());
    }
}

TEST_F(BlockTest, SelectionFrameAndFlashRunOnRealTimeAndClearThemselves) {
    Block* b = Spawn(6);
    engine::Time::SetTimeScale(0);  // boosters pick blocks while the board is frozen
    // Selecting plays the sound at once, then shows the frame and shrinks the block to 0.9.
    b->OnChooseToSwap();
    EXPECT_EQ(Sounds(), std::vector<std::string>{SoundName::SELECT});
    Seconds(0.2);
    EXPECT_TRUE(Active(b->blockSelection));
    EXPECT_FLOAT_EQ(b->blockSelection->color.a, 1);
    EXPECT_NEAR(b->transform().localScale.x, 0.9f, 1e-4f);

    b->OnUnChooseToSwap();
    // The frame fades out before its object is switched off, so time has to pass before it counts
    // as inactive.
    Seconds(0.2);
    EXPECT_FALSE(Active(b->blockSelection));
    EXPECT_NEAR(b->transform().localScale.x, 1, 1e-4f);

    b->AfterSwapAnim(30);
    EXPECT_TRUE(Active(b->flashEffect));
    Seconds(0.1);
    // Caught part-way, while the flash is visible; 0.7 s later it must have switched itself off.
    EXPECT_GT(b->flashEffect->bg->color.a, 0.1f);
    Seconds(0.7);
    EXPECT_FALSE(Active(b->flashEffect));
}

TEST_F(BlockTest, GhostFadesInLateUnlessDraggedAndParksOffScreen) {
    NotBlock* ghost = BuildNotBlock(scene(), nullptr);
    EXPECT_FALSE(ghost->IsShown()) << "hidden from the start";
    ghost->SetNumber(2);
    ghost->Show({1, -2, 0});
    // IsShown is true although the ghost is still fully transparent: it tells about Show and Hide,
    // not about opacity.
    EXPECT_TRUE(ghost->IsShown());
    EXPECT_EQ(ghost->transform().localPosition, (Vec3{1, -2, 0}));
    Seconds(0.1);
    EXPECT_FLOAT_EQ(ghost->renderer->color.a, 0) << "a quick tap never shows it";
    // The fade starts only after a delay: nothing is visible at 0.1 s, and by 0.3 s the ghost has
    // reached its full opacity of 0.5.
    Seconds(0.2);
    EXPECT_FLOAT_EQ(ghost->renderer->color.a, 0.5f);
    EXPECT_FLOAT_EQ(ghost->numberText->color.a, 0.5f);

    ghost->DoAnimShoot(0.1f);
    Seconds(0.15);
    EXPECT_FLOAT_EQ(ghost->renderer->color.a, 0);

    ghost->Show({0, 0, 0}, true);
    EXPECT_FLOAT_EQ(ghost->renderer->color.a, 0.5f) << "while dragging it shows at once";
    ghost->Hide();
    EXPECT_FALSE(ghost->IsShown());
    // Hiding moves the ghost far above the view, which is only 9.8 units high.
    EXPECT_FLOAT_EQ(ghost->transform().localPosition.y, 1000);
}

TEST_F(BlockTest, EffectsAndDestroyedBlocksGoBackToThePoolByThemselves) {
    Block* survivor = Spawn(3);
    GameObject* fx = pool->Spawn(templates.mergeEffect.get());
    auto* effect = fx->GetComponent<MergeEffect>();
    effect->Init(survivor->transform().position(), survivor->num, 1);
    ExpectColor(effect->ghost->color, SkinManager::GetBlockColor(3), "starts as the survivor");

    engine::Time::SetTimeScale(0);
    // A whole second passes in real time and none in game time, so an effect running on real time
    // would be gone or well on its way.
    Seconds(1);
    EXPECT_TRUE(fx->activeSelf()) << "it freezes with the board";
    engine::Time::SetTimeScale(1);
    Seconds(1.2);
    EXPECT_FALSE(fx->activeSelf());
    // Nobody despawned the effect here: it returned itself when it had played out, and it is the
    // only idle object of its template.
    EXPECT_EQ(pool->FindPool(templates.mergeEffect.get())->IdleCount(), 1u);

    // The block shrinks first and goes back afterwards: at 0.3 s it is under half size but still
    // active, at 0.5 s it is idle in the pool.
    survivor->DoAnimDestroy();
    Seconds(0.3);
    EXPECT_TRUE(survivor->gameObject().activeSelf());
    EXPECT_LT(survivor->transform().localScale.x, 0.5f);
    Seconds(0.2);
    EXPECT_FALSE(survivor->gameObject().activeSelf());
    EXPECT_EQ(pool->FindPool(templates.block.get())->IdleCount(), 1u);
}

// The blocks on the real board.
class BlockInGameTest : public GameFixture {
protected:
    Block* Spawn(int value) {
        // Takes the game's own prefab and pool. The block is not put on the board, so the game's
        // rules do not act on it.
        auto* b = GPoolManager::instance()->Spawn(gm().Parts().blockPrefab)->GetComponent<Block>();
        b->SetNumber(value);
        return b;
    }
    static GameObject* Make(engine::Scene& scene, const char* name) {
        return scene.CreateObject(name);
    }
    static bool Active(const engine::Component* c) { return c->gameObject().activeInHierarchy(); }
};

TEST_F(BlockInGameTest, LabelsShiftByTheRainbowBlocksMadeEverywhereTheyShow) {
    Open();
    EXPECT_EQ(Spawn(3)->numberText->text, "3");

    OpenWithStoredRun(R"({"score":10,"RainbowCount":2})");
    Block* b = Spawn(3);
    // The label is the value plus the stored rainbow count: 3 + 2 = 5. Colours and merging go by
    // num, so the shift must stay in the text alone.
    EXPECT_EQ(b->numberText->text, "5");
    EXPECT_EQ(b->num, 3) << "the value index itself does not move";
    b->DoAnimSetNumberWithoutActualySetNumber(4);
    EXPECT_EQ(b->numberText->text, "6");

    NotBlock* ghost = BuildNotBlock(eng->scene(), nullptr);
    ghost->SetNumber(3);
    EXPECT_EQ(ghost->numberText->text, "5");
    ExpectColor(ghost->renderer->color, SkinManager::GetBlockColor(3).WithAlpha(0),
                "the ghost keeps its opacity while hidden");

    GameObject* sample = Make(eng->scene(), "Sample");
    auto* ui = sample->AddComponent<BlockUI>();
    // There is no prefab behind this sample, so its parts are wired by hand before the first
    // UpdateBlockUI.
    ui->imgBlock = Make(eng->scene(), "Img")->AddComponent<engine::UIImage>();
    ui->imgBlockTransparent = Make(eng->scene(), "Overlay")->AddComponent<engine::UIImage>();
    ui->imgRainbow = Make(eng->scene(), "Rainbow")->AddComponent<engine::UIImage>();
    ui->txtNumber = Make(eng->scene(), "Txt")->AddComponent<engine::UILabel>();
    ui->_index = 3;
    ui->UpdateBlockUI();
    EXPECT_EQ(ui->txtNumber->text, "5");
    // The colour goes by the raw index 3, not by the 5 on the label.
    ExpectColor(ui->imgBlock->color, SkinManager::GetBlockColor(3), "sample tile");
    EXPECT_FALSE(Active(ui->imgRainbow));
    // With no argument the label is _index plus the rainbow count; an argument bypasses the shift.
    ui->UpdateBlockUI(3);
    EXPECT_EQ(ui->txtNumber->text, "3") << "an explicit index is shown as given";
    ui->UpdateBlockUI01(10);
    EXPECT_FALSE(Active(ui->txtNumber));
    EXPECT_TRUE(Active(ui->imgBlockTransparent)) << "value 10 has its overlay";
    ui->_index = Constant::RAINBOW_BLOCK;
    ui->UpdateBlockUI();
    EXPECT_TRUE(Active(ui->imgRainbow));
    EXPECT_FALSE(Active(ui->imgBlockTransparent));
}

TEST_F(BlockInGameTest, LongNumbersShrinkToStayOnTheTile) {
    Open();
    const float full = Spawn(5)->numberText->fontSize;
    OpenWithStoredRun(R"({"score":10,"RainbowCount":120})");
    Block* b = Spawn(5);
    // 5 + 120 = 125: three digits need a smaller font than the single digit measured above.
    EXPECT_EQ(b->numberText->text, "125");
    EXPECT_LT(b->numberText->fontSize, full);
    gm().Restart();
    // Restart clears the rainbow count, but this block's label is worked out anew only when its
    // number is set.
    b->SetNumber(5);
    EXPECT_FLOAT_EQ(b->numberText->fontSize, full) << "and grow back";
}

TEST_F(BlockInGameTest, SkinChangeRecoloursTheBoardButNotDiamondOnlyBlocks) {
    Open();
    StartPlaying();
    Block* three = Put(0, 0, 3);
    Block* rainbow = Put(1, 0, Constant::RAINBOW_BLOCK);
    // The last argument makes this a diamond-only block, with no number tile to recolour.
    gm().RestoreBlock(2, 0, 0, true);
    Block* coin = gm().BlockAt(2, 0);
    SetCurrent(2);
    // The board, current and next blocks hold 3, 2 and 4, so a colour taken from the wrong block
    // shows up as a mismatch.
    gm().SetNextValue(4);
    VerticalLine* lane = gm().Lane(0);
    lane->Show();
    // Gives the lane time to light up, so that the check on its bright line sees the lit state.
    Wait(0.15);

    SkinManager::instance()->UpdateCurrentSkin("Classic");
    const SkinProperty& classic = SkinManager::CurrentSkinProperty();
    // The expected colours are read from the current skin, so if the switch had failed, the old
    // colours would match themselves.
    ASSERT_EQ(classic.ID, "Classic");
    ExpectColor(three->renderer->color, classic.blockColors[3].bgColor, "board block");
    ExpectColor(three->numberText->color, classic.black, "its label");
    ExpectColor(gm().PreviewBlock()->renderer->color, classic.blockColors[2].bgColor,
                "current block");
    ExpectColor(gm().PreviewBlock01()->renderer->color, classic.blockColors[4].bgColor,
                "next block");
    // The ghost wears the current block's value, 2, and is hidden, so its colour changes while its
    // alpha stays 0.
    ExpectColor(gm().Parts().notBlock->renderer->color, classic.blockColors[2].bgColor.WithAlpha(0),
                "ghost");
    ExpectColor(rainbow->renderer->color, classic.infBlock.bgColor, "rainbow block");
    EXPECT_FLOAT_EQ(rainbow->numberText->color.a, 0);
    ExpectColor(lane->line->color, classic.verticalLineColor.WithAlpha(0.03f), "lane");
    ExpectColor(lane->lineBright->color, classic.brightLine, "lit lane keeps its opacity");

    EXPECT_TRUE(coin->isCoin);
    // Recolouring must not switch the tile on as a side effect; only the diamond is visible.
    EXPECT_FALSE(coin->renderer->gameObject().activeInHierarchy())
        << "a diamond-only block never grows a tile";
    EXPECT_TRUE(coin->diamond->gameObject().activeInHierarchy());
}

TEST_F(BlockInGameTest, CurrentBlockFollowsTheTouchOnlyWhileHeldOverItAndPlaying) {
    struct Case {
        const char* what;
        // Runs after Open, because each case starts from a newly opened game. It returns void,
        // which the ASSERT macros need inside a lambda.
        std::function<void()> setup;
        bool onBlock;
        bool drags;
    };
    const Case cases[] = {
        {"pressed on it while playing", [this] { StartPlaying(); }, true, true},
        {"pressed beside it", [this] { StartPlaying(); }, false, false},
        {"not draggable",
         [this] {
             StartPlaying();
             gm().PreviewBlock()->canDrag = false;
         },
         true, false},
        {"before the run starts", [] {}, true, false},
        {"while a chain runs",
         [this] {
             // The shot 3 lands on a 3 in column 0 and starts a merge, which keeps the game in its
             // shooting state.
             StartPlaying();
             Put(0, 0, 3);
             SetCurrent(3);
             Tap(0);
             Wait(0.25);  // landed and merging; the next block is ready
             ASSERT_TRUE(gm().IsDoingAnimShoot());
         },
         true, false},
        {"off the game screen",
         [this] {
             StartPlaying();
             StateManager::instance()->LoadNextState(ScreenName::PAUSE);
             Wait(0.5);
         },
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        c.setup();
        // Looked up after the setup: in the chain case the tap has already used up the earlier
        // block, and this is its successor.
        Block* b = gm().PreviewBlock();
        ASSERT_NE(b, nullptr);
        const engine::Camera* cam = engine::Camera::main();
        const engine::Vec2 onBlock = cam->WorldToScreenPoint(b->transform().position());
        const engine::Vec2 elsewhere = cam->WorldToScreenPoint({1, 0, 0});

        // The board's touch as the touch panel hands it to the controller.
        gm().OnPointerDown(c.onBlock ? onBlock : elsewhere);
        Frames(1);
        EXPECT_EQ(b->beingDragged, c.drags);
        // Sent in all cases, so the ones that must not drag are tested against a real movement as
        // well.
        gm().OnPointerDrag(elsewhere);
        Wait(0.2);
        if (c.drags) {
            EXPECT_NEAR(b->transform().position().x, 1, 1e-4f);
            // The block itself sits under the finger at (1, 0), while its picture is drawn one
            // unit higher.
            EXPECT_NEAR(b->transform().position().y, 0, 1e-4f);
            EXPECT_NEAR(b->renderer->transform().localPosition.y, 1, 1e-4f) << "picture lifted";
        }
        // Cancelling has to leave no drag behind, whether or not one ever began.
        gm().OnPointerCancel();
        Frames(1);
        EXPECT_FALSE(b->beingDragged);
    }
}

}  // namespace
