/*
 * Drives the top bar's controller in a built game scene and checks which pieces show and which
 * screen a press asks for. Tests of a press set the current screen by hand and call the handler
 * inside Requested, which reports the request it left. Tests of motion pass a pair of screen names
 * to OnChangeState, then wait until the slides and fades have ended. One test goes the whole way
 * instead, from pointer events to the state manager's current screen. Launch gives a settled bar
 * to start from, while Build alone leaves the start-up slides still to be watched.
 */
#include <gtest/gtest.h>

#include "screens/GameBarFixture.h"

using namespace blendrix;
using engine::Color;
using engine::RectTransform;
using engine::Vec2;

namespace {

// The times follow the 1/6 s (about 0.167 s) delay before the slides. At 0.1 s both buttons still
// stand at their outer anchors, and at 0.5 s they must be at the centre. In the tutorial neither
// button may appear until FinishTutorial, which starts the same timeline: outside at 0.1 s, at
// rest at 0.5 s.
TEST_F(GameBarTest, PauseAndShopSlideInAfterStartOnlyOnceTheTutorialIsDone) {
    for (bool tutorialDone : {true, false}) {
        SCOPED_TRACE(tutorialDone ? "tutorial done" : "in the tutorial");
        Build(tutorialDone);
        Frames(1);
        Wait(0.1);
        // Taken anew in each pass, because Build makes a new scene and a pointer from the pass
        // before would belong to the old one.
        RectTransform* pause = bar().pauseButton;
        RectTransform* shop = bar().shopDiamondButton;
        if (tutorialDone) {
            EXPECT_TRUE(Active(pause) && Active(shop));
            EXPECT_EQ(pause->anchorMin, Vec2(1, 0.5f)) << "waits off to the right for 1/6 s";
            EXPECT_EQ(shop->anchorMin, Vec2(0, 0.5f)) << "waits off to the left for 1/6 s";
        }
        Wait(0.4);
        // AtRest is also false for a button caught halfway through its slide, so the tutorial pass
        // needs the Active checks below to show that the buttons are really put away.
        EXPECT_EQ(AtRest(pause), tutorialDone);
        EXPECT_EQ(AtRest(shop), tutorialDone);
        EXPECT_EQ(Active(pause), tutorialDone);
        EXPECT_EQ(Active(shop), tutorialDone);
        EXPECT_TRUE(ScoreGroupVisible());
        // ScoreGroupVisible leaves this crown out, so its scale is checked separately. The mode
        // button is likewise expected at zero size on the board.
        EXPECT_EQ(Scale(bar().crownScore), 0);
        EXPECT_EQ(Scale(bar().modeButton), 0);
        EXPECT_EQ(bar().imgPause->icon, Icon::Pause);
        EXPECT_FALSE(Active(bar().imgFade));
        EXPECT_FALSE(Active(bar().policyCanvasGroup));
        EXPECT_EQ(DiamondText(), std::to_string(Wallet::Balance()));
        if (!tutorialDone) {
            bar().FinishTutorial();
            Wait(0.1);
            EXPECT_EQ(pause->anchorMin, Vec2(1, 0.5f));
            Wait(0.4);
            EXPECT_TRUE(AtRest(pause));
            EXPECT_TRUE(AtRest(shop));
        }
    }
}

// The shift is one fixed step of 50, not a share of the missing height. At 1920 the row stays at
// -115; at 1919, a single unit less, it is already at -165, the same as at 1800. The scores move
// by the same step: -150 to -200 and -163 to -213.
TEST_F(GameBarTest, ACutOutMovesTheRowAndTheScoresDown) {
    struct Case {
        float safeArea;
        float row, score, best;
    };
    const Case cases[] = {
        {1920, -115, -150, -163}, {1800, -165, -200, -213}, {1919, -165, -200, -213}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.safeArea);
        Build();
        // Set between Build, which runs no frame, and the first frame, so that the bar starts with
        // this height already in place.
        bar().safeAreaHeight = c.safeArea;
        Frames(1);
        for (RectTransform* r : bar().uiNeedShift)
            EXPECT_EQ(r->anchoredPosition.y, c.row);
        EXPECT_EQ(bar().scoreText->GetComponent<RectTransform>()->anchoredPosition.y, c.score);
        EXPECT_EQ(bar().bestText->GetComponent<RectTransform>()->anchoredPosition.y, c.best);
    }
}

// As a back button it returns where the player came from: the shop and the skin list to the
// menu they were opened over, the others as they always have.
TEST_F(GameBarTest, PauseButtonFreezesTheBoardAndOpensTheScreenForWhereItIs) {
    Launch();
    struct Case {
        const char* current;
        bool pauseShowing, skinsShowing;
        const char* next;
    };
    // Rows with the same current screen differ only in what shows beneath it. The shop goes back
    // to the board with nothing under it, to Pause over Pause, and to the skin list whenever that
    // shows. From CHOOSE_MODE and END the button opens Pause although no menu is showing, so for
    // those two it is not a way back to the board.
    const Case cases[] = {
        {ScreenName::GAME, false, false, ScreenName::PAUSE},
        {ScreenName::PAUSE, true, false, ScreenName::GAME},
        {ScreenName::CHOOSE_SKIN, true, false, ScreenName::PAUSE},
        {ScreenName::CHOOSE_SKIN, false, false, ScreenName::GAME},
        {ScreenName::SHOP_DIAMOND, true, false, ScreenName::PAUSE},
        {ScreenName::SHOP_DIAMOND, false, false, ScreenName::GAME},
        {ScreenName::SHOP_DIAMOND, false, true, ScreenName::CHOOSE_SKIN},
        {ScreenName::SHOP_DIAMOND, true, true, ScreenName::CHOOSE_SKIN},
        {ScreenName::RULES, true, false, ScreenName::PAUSE},
        {ScreenName::RULES, false, false, ScreenName::GAME},
        {ScreenName::RECORD, true, false, ScreenName::PAUSE},
        {ScreenName::CHOOSE_MODE, false, false, ScreenName::PAUSE},
        {ScreenName::END, false, false, ScreenName::PAUSE},
    };
    Screen(ScreenName::GAME).isShowing = false;  // a menu replaced it
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + (c.pauseShowing ? " over Pause" : "") +
                     (c.skinsShowing ? " over ChooseSkin" : ""));
        // Set back to 1 for each case, or the zero left by the previous press would satisfy the
        // check below even if this press froze nothing.
        engine::Time::SetTimeScale(1);
        SetCurrent(c.current);
        // When both show, the skin list was opened over the pause menu.
        Screen(ScreenName::PAUSE).isShowing = c.pauseShowing;
        // The entry times settle the row where both menus show under the shop: the skin list was
        // entered at 2 and Pause at 1, so the later one, the skin list, is expected.
        Screen(ScreenName::PAUSE).enteredAt = 1;
        Screen(ScreenName::CHOOSE_SKIN).isShowing = c.skinsShowing;
        Screen(ScreenName::CHOOSE_SKIN).enteredAt = 2;
        EXPECT_EQ(Requested([&] { bar().OnPauseClicked(); }), c.next);
        EXPECT_EQ(engine::Time::timeScale(), 0);
    }
}

// Unlike the pause button, this one asks for nothing when no menu lies beneath the shop, and
// nothing on the board or the end screen. With both menus showing under the shop the expected
// answer here is Pause, whereas the pause button test, which also sets the entry times, expects
// the skin list. Keep the two tables apart when changing either handler.
TEST_F(GameBarTest, BackButtonLeavesTheMenusAndTheShopOnlyForWhatIsUnderIt) {
    Launch();
    struct Case {
        const char* current;
        bool pauseShowing, skinShowing;
        std::optional<std::string> next;
    };
    const Case cases[] = {
        {ScreenName::PAUSE, true, false, ScreenName::GAME},
        {ScreenName::CHOOSE_SKIN, false, true, ScreenName::GAME},
        {ScreenName::SHOP_DIAMOND, true, false, ScreenName::PAUSE},
        {ScreenName::SHOP_DIAMOND, false, true, ScreenName::CHOOSE_SKIN},
        {ScreenName::SHOP_DIAMOND, true, true, ScreenName::PAUSE},
        {ScreenName::SHOP_DIAMOND, false, false, std::nullopt},  // opened from the game
        {ScreenName::GAME, false, false, std::nullopt},
        {ScreenName::END, false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        SetCurrent(c.current);
        Screen(ScreenName::PAUSE).isShowing = c.pauseShowing;
        Screen(ScreenName::CHOOSE_SKIN).isShowing = c.skinShowing;
        EXPECT_EQ(Requested([&] { bar().OnBackButtonClicked(); }), c.next);
    }
}

// Both presses in a pass see the same current screen, since no frame runs between them and
// SetCurrent chose it. Requested counts the list anew around each press, so the shop's request is
// not mistaken for one from the skin button. CHOOSE_SKIN tells the two rules apart: the shop opens
// from there, but the skin list does not open again.
TEST_F(GameBarTest, ShopButtonOpensTheShopFromTheGameAndItsMenusOnly) {
    Launch();
    const std::pair<const char*, bool> cases[] = {
        {ScreenName::GAME, true},          {ScreenName::PAUSE, true},
        {ScreenName::CHOOSE_SKIN, true},   {ScreenName::END, false},
        {ScreenName::SHOP_DIAMOND, false}, {ScreenName::RULES, false}};
    for (auto [current, opens] : cases) {
        SCOPED_TRACE(current);
        SetCurrent(current);
        EXPECT_EQ(Requested([&] { bar().OnShopDiamondClicked(); }),
                  opens ? std::optional<std::string>(ScreenName::SHOP_DIAMOND) : std::nullopt);
        // The skin list from the board and the pause menu only.
        const bool skins =
            std::string(current) == ScreenName::GAME || std::string(current) == ScreenName::PAUSE;
        EXPECT_EQ(Requested([&] { bar().OnColorSetClicked(); }),
                  skins ? std::optional<std::string>(ScreenName::CHOOSE_SKIN) : std::nullopt);
    }
    for (const char* current : {ScreenName::CONTINUE, ScreenName::END}) {
        SCOPED_TRACE(current);
        SetCurrent(current);
        EXPECT_EQ(Requested([&] { bar().OnColorSetClicked(); }), std::nullopt)
            << "a lost run is not left for the skin list";
    }
}

// Follows one player's path, so each tap depends on the screen the previous tap reached. The route
// is board, Pause, shop, Pause, board, shop, board, skin list. The pause button serves as the way
// back three times, and where it leads shows whether the bar remembered what was under the shop.
TEST_F(GameBarTest, ButtonsAnswerTapsOverTheBoardAndReplaceTheScreen) {
    Launch();
    // By name under the bar: the pause screen has a shop button of the same name.
    auto tapOn = [this](const char* name) {
        engine::GameObject* go = FindUnder(bar().transform(), name);
        // ASSERT_NE leaves only the lambda, so a missing button fails the test while the taps
        // after it still run. The macro also requires the lambda to return void.
        ASSERT_NE(go, nullptr) << name;
        const Vec2 p = go->GetComponent<RectTransform>()->GetScreenRect().Center();
        // Press and release are queued in separate frames, so the input is handled once with the
        // pointer down and once with it up at the same point.
        eng->input.QueuePointer(engine::PointerPhase::Down, p);
        Frames(1);
        eng->input.QueuePointer(engine::PointerPhase::Up, p);
        Frames(1);
        // Gives the slides time to end, so that the next tap measures its button at the resting
        // place and not on the way there.
        Wait(0.5);
    };
    tapOn("OnPauseClicked");
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::PAUSE);
    tapOn("OnShopDiamondClicked");
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::SHOP_DIAMOND);
    EXPECT_TRUE(Screen(ScreenName::PAUSE).isShowing)
        << "over a menu the bar's shop opens on top of it";
    EXPECT_FALSE(bar().imgDiamondShop->raycastTarget) << "no shop button inside the shop";
    tapOn("OnPauseClicked");
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::PAUSE) << "back where the shop was opened";
    tapOn("OnPauseClicked");
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
    tapOn("OnShopDiamondClicked");
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::SHOP_DIAMOND);
    EXPECT_FALSE(Screen(ScreenName::GAME).isShowing) << "from the board the shop replaces it";
    tapOn("OnPauseClicked");
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
    tapOn("OnColorSetClicked");
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::CHOOSE_SKIN);
}

// Which pieces are showing 0.5 s after a switch, starting from the settled game screen
// (after `before`, when given). Motions run on real time: the board is frozen throughout.
TEST_F(GameBarTest, EachSwitchMovesThePiecesItsPairNames) {
    // For the buttons, Shown means centred at full scale; for the scores, active and opaque.
    enum Piece { Shown, Hidden };
    struct Case {
        std::vector<std::pair<const char*, const char*>> before;
        const char* from;
        const char* to;
        Piece pause, shop, score, mode;
    };
    // An empty `before` starts from the settled board; otherwise its switches are played first, so
    // the pieces stand where that path left them. The path matters: RULES from the board keeps the
    // pause button and scores, while RULES after END keeps them hidden. The mode button shows only
    // on the two returns to Pause, from the skin list and from the shop, and not when Pause is
    // opened from the board.
    const Case cases[] = {
        {{}, ScreenName::GAME, ScreenName::PAUSE, Shown, Shown, Shown, Hidden},
        {{}, ScreenName::PAUSE, ScreenName::GAME, Shown, Shown, Shown, Hidden},
        {{}, ScreenName::GAME, ScreenName::CONTINUE, Hidden, Shown, Shown, Hidden},
        {{}, ScreenName::GAME, ScreenName::AD_BREAK, Hidden, Shown, Shown, Hidden},
        {{}, ScreenName::GAME, ScreenName::RATE_US, Hidden, Shown, Shown, Hidden},
        {{}, ScreenName::GAME, ScreenName::END, Hidden, Shown, Hidden, Hidden},
        {{}, ScreenName::GAME, ScreenName::COMPLIMENT, Hidden, Shown, Hidden, Hidden},
        {{}, ScreenName::GAME, ScreenName::CHOOSE_SKIN, Shown, Shown, Hidden, Hidden},
        {{}, ScreenName::GAME, ScreenName::SHOP_DIAMOND, Shown, Shown, Hidden, Hidden},
        {{}, ScreenName::GAME, ScreenName::RULES, Shown, Shown, Shown, Hidden},
        {{}, ScreenName::GAME, ScreenName::RECORD, Shown, Shown, Shown, Hidden},
        {{{ScreenName::GAME, ScreenName::PAUSE}, {ScreenName::PAUSE, ScreenName::CHOOSE_SKIN}},
         ScreenName::CHOOSE_SKIN,
         ScreenName::PAUSE,
         Shown,
         Shown,
         Shown,
         Shown},
        {{{ScreenName::GAME, ScreenName::PAUSE}, {ScreenName::PAUSE, ScreenName::SHOP_DIAMOND}},
         ScreenName::SHOP_DIAMOND,
         ScreenName::PAUSE,
         Shown,
         Shown,
         Shown,
         Shown},
        {{{ScreenName::GAME, ScreenName::CHOOSE_SKIN}},
         ScreenName::CHOOSE_SKIN,
         ScreenName::GAME,
         Shown,
         Shown,
         Shown,
         Hidden},
        {{{ScreenName::GAME, ScreenName::SHOP_DIAMOND}},
         ScreenName::SHOP_DIAMOND,
         ScreenName::GAME,
         Shown,
         Shown,
         Shown,
         Hidden},
        {{{ScreenName::GAME, ScreenName::COMPLIMENT}},
         ScreenName::COMPLIMENT,
         ScreenName::GAME,
         Shown,
         Shown,
         Shown,
         Hidden},
        {{{ScreenName::GAME, ScreenName::CONTINUE}},
         ScreenName::CONTINUE,
         ScreenName::GAME,
         Shown,
         Shown,
         Shown,
         Hidden},
        {{{ScreenName::GAME, ScreenName::CONTINUE}},
         ScreenName::CONTINUE,
         ScreenName::END,
         Hidden,
         Shown,
         Hidden,
         Hidden},
        {{{ScreenName::GAME, ScreenName::AD_BREAK}},
         ScreenName::AD_BREAK,
         ScreenName::GAME,
         Shown,
         Shown,
         Shown,
         Hidden},
        {{{ScreenName::GAME, ScreenName::END}},
         ScreenName::END,
         ScreenName::GAME,
         Shown,
         Shown,
         Shown,
         Hidden},
        {{{ScreenName::GAME, ScreenName::END}},
         ScreenName::END,
         ScreenName::RULES,
         Hidden,
         Shown,
         Hidden,
         Hidden},
    };
    store.SetInt("highscoreClassic", 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        Launch();
        engine::Time::SetTimeScale(0);
        // Each earlier switch is given the same 0.5 s to settle, so the switch under test starts
        // from pieces at rest and not from a motion cut short.
        for (auto [from, to] : c.before) {
            bar().OnChangeState(from, to);
            Wait(0.5);
        }
        // The bar is told of the switch directly; the test asks the state manager for nothing, so
        // only the bar's own reaction to the pair is checked.
        bar().OnChangeState(c.from, c.to);
        Wait(0.5);
        EXPECT_EQ(AtRest(bar().pauseButton), c.pause == Shown);
        EXPECT_EQ(Active(bar().pauseButton), c.pause == Shown) << "a piece slid out is put away";
        EXPECT_EQ(AtRest(bar().shopDiamondButton), c.shop == Shown);
        // The two checks are not opposites: a group at half opacity is neither visible nor hidden.
        // Asking for both answers catches a fade that stopped midway.
        EXPECT_EQ(ScoreGroupVisible(), c.score == Shown);
        EXPECT_EQ(ScoreGroupHidden(), c.score == Hidden);
        EXPECT_EQ(AtRest(bar().modeButton), c.mode == Shown);
        const bool toGame = std::string(c.to) == ScreenName::GAME;
        EXPECT_EQ(bar().imgPause->icon, toGame ? Icon::Pause : Icon::Back);
        const std::string to = c.to;
        // The counter itself stays at rest in every row; what changes is whether it works as a
        // button. These three targets are the screens from which a press of the shop button is
        // expected to open the shop.
        const bool shopOpen = toGame || to == ScreenName::PAUSE || to == ScreenName::CHOOSE_SKIN;
        EXPECT_EQ(Visible(bar().shopDiamonTab), shopOpen);
        EXPECT_EQ(Active(bar().shopDiamonPlus), shopOpen);
        EXPECT_EQ(bar().imgDiamondShop->raycastTarget, shopOpen);
    }
}

// The switch to END first takes the pause button away, so finding it at rest later proves that it
// came back. The 0.1 s and 0.5 s checks are those of the first start: outside during the 1/6 s
// delay, then centred.
TEST_F(GameBarTest, NotiToGameReplaysTheStartAnimation) {
    Launch();
    bar().OnChangeState(ScreenName::GAME, ScreenName::END);
    Wait(0.5);
    bar().OnChangeState(ScreenName::NOTI, ScreenName::GAME);
    Wait(0.1);
    EXPECT_EQ(bar().pauseButton->anchorMin, Vec2(1, 0.5f));
    Wait(0.4);
    EXPECT_TRUE(AtRest(bar().pauseButton));
    EXPECT_TRUE(ScoreGroupVisible());
}

TEST_F(GameBarTest, PromoBannerFollowsTheEndScreenOnlyWhenItCanShow) {
    for (bool canShow : {false, true}) {
        SCOPED_TRACE(canShow);
        Launch();
        // Set after Launch, which builds a new bar, and before the switch to END that reads it.
        bar().canShowPromo = canShow;
        bar().OnChangeState(ScreenName::GAME, ScreenName::END);
        Wait(0.5);
        EXPECT_EQ(AtRest(bar().imgPromo), canShow);
        EXPECT_EQ(bar().txtPromoText->color.a, canShow ? 1 : 0);
        // Leaving the end screen must put the banner away in both passes, whether or not it was
        // shown.
        bar().OnChangeState(ScreenName::END, ScreenName::GAME);
        Wait(0.5);
        EXPECT_FALSE(Active(bar().imgPromo));
    }
}

TEST_F(GameBarTest, RedDotFollowsTheStoredFlag) {
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        // Stored before Launch so that the new bar finds it at the start. Afterwards the show and
        // hide calls must work whatever the flag says, so both passes run both calls.
        store.SetInt("ShouldShowPauseRedCircle", flag);
        Launch();
        EXPECT_EQ(Active(bar().imgPauseRedCircle), flag == 1);
        bar().ShowPauseRedCircle();
        EXPECT_TRUE(Active(bar().imgPauseRedCircle));
        bar().HidePauseRedCircle();
        EXPECT_FALSE(Active(bar().imgPauseRedCircle));
    }
}

TEST_F(GameBarTest, BadgeCountsNewSkinsWhenTheGameComesBack) {
    Launch();
    EXPECT_FALSE(Active(bar().noti));
    for (const SkinProperty& s : SkinManager::instance()->skinProperties)
        GameData::MarkSkinAsNew(s.ID);
    const size_t skinCount = SkinManager::instance()->skinProperties.size();
    // Without skins the loop above would mark nothing and the badge would have no reason to
    // appear.
    ASSERT_GT(skinCount, 0u);
    // The marks alone are not expected to move the badge; the return to the board brings it up to
    // date. After the marks are removed, UpdateNotiImage is called directly for the same purpose.
    bar().OnChangeState(ScreenName::PAUSE, ScreenName::GAME);
    EXPECT_TRUE(Active(bar().noti));
    EXPECT_EQ(bar().notiText->text, std::to_string(skinCount));
    for (const SkinProperty& s : SkinManager::instance()->skinProperties)
        GameData::UnMarkSkinAsNew(s.ID);
    bar().UpdateNotiImage();
    EXPECT_FALSE(Active(bar().noti));
}

}  // namespace
