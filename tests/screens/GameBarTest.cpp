/*
 * Drives the game bar through a whole scene and checks what it shows, which screens its buttons
 * ask for, and how its pieces and diamond counter move. The fixture builds the scene, makes sure
 * there is a complete bar and fills in absent screens; tests then call the bar directly or send
 * pointer input, let frames or seconds pass, and read the result. Stored values that the bar reads
 * at start have to be written before the scene is launched. Many tests set the time scale to 0 to
 * prove that a motion runs on real time, while the crown tests rely on the game clock.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "presentation/SkinManager.h"
#include "screens/GameState.h"
#include "screens/StateManager.h"
#include "screens/gamebar/GameBarBuilder.h"
#include "screens/gamebar/GameBarController.h"
#include "screens/gamebar/PreviewText.h"
#include "support/GameFixture.h"
#include "ui/ScreenKit.h"

using namespace blendrix;
using engine::Color;
using engine::RectTransform;
using engine::Vec2;

namespace {

// Stands in for the screens the bar switches between that may not be in the scene yet.
struct StandInScreen : GameState {};

// The names Build guarantees. "Game" is not among them although tests look it up, so it has to
// come from the scene builder; "RateUs" is just passed to OnChangeState as a string and needs no
// screen object.
constexpr const char* SCREENS[] = {"Pause",      "Rules",   "ChooseSkin", "ShopDiamond",
                                   "End",        "Record",  "ChooseMode", "Continue",
                                   "Compliment", "AdBreak", "Noti"};

// Shared set-up and probes for the bar tests. Build or Launch has to run before bar(), sm() or a
// probe that uses them, and a test may call them repeatedly to start each case from a new scene.
class GameBarTest : public GameFixture {
protected:
    // The game scene with the bar (unless the scene builder already makes it) and every
    // screen the bar knows; no frame has run yet.
    void Build(bool tutorialDone = true) {
        // Stored ahead of the scene, so the flag is in place when the bar starts and decides
        // whether its buttons slide in.
        store.SetInt("finishTutorial", tutorialDone ? 1 : 0);
        eng->SetScene(BuildGameScene(templates, tutorialHand.get(), skins));
        engine::Scene& s = eng->scene();
        StateManager& m = *StateManager::instance();
        bar_ = m.gameBarController;
        // A bar without a pauseButton counts as not built. It is destroyed and flushed out at
        // once, so the old and the new bar do not share the scene when the first frame runs.
        if (bar_ == nullptr || bar_->pauseButton == nullptr) {
            if (bar_ != nullptr) {
                s.Destroy(&bar_->gameObject());
                s.ProcessDestroys();
            }
            bar_ = BuildGameBar(s);
            // The bar can be reached through the state manager's field and through the scene's
            // singleton cache; both have to name the new bar, or callers would end up with
            // different ones.
            m.gameBarController = bar_;
            s.CacheSingleton(typeid(GameBarController), bar_);
        }
        for (const char* name : SCREENS) {
            if (m.FindStateByName(name) == nullptr)
                m.states.push_back(kit::CreateScreen<StandInScreen>(s, name, 25));
        }
    }
    // Built, started and settled: the start-up slides are over.
    void Launch(bool tutorialDone = true) {
        // The single frame runs the start-up code and the 0.6 s outlasts the slides, which the
        // first test finds finished 0.5 s after that frame.
        Build(tutorialDone);
        Frames(1);
        Wait(0.6);
    }

    GameBarController& bar() { return *bar_; }
    StateManager& sm() { return *StateManager::instance(); }
    // Dereferences the lookup without a check, so the name must belong to a registered screen.
    GameState& Screen(const std::string& name) { return *sm().FindStateByName(name); }
    // Moves just the pointer: no switch runs and no isShowing flag changes, so tests set those
    // flags themselves.
    void SetCurrent(const std::string& name) { sm().currentGameState = &Screen(name); }
    // What a press of the bar asked for: the screen requested, or nothing.
    std::optional<std::string> Requested(const std::function<void()>& press) {
        // Compares the length of the request log instead of its last entry, so asking for the same
        // screen twice in a row still counts. With 3 entries before the press and 4 after, the
        // fourth is returned; with 3 and 3, nothing is.
        const size_t before = sm().RequestedStates().size();
        press();
        const auto& after = sm().RequestedStates();
        EXPECT_LE(after.size(), before + 1) << "at most one switch per press";
        if (after.size() == before)
            return std::nullopt;
        return after.back();
    }

    // Depth-first search that tests each child before going into its own children and returns the
    // first match, or null. The root's own name is not tested.
    static engine::GameObject* FindUnder(engine::Transform& root, const std::string& name) {
        for (engine::Transform* child : root.children()) {
            if (child->gameObject().name == name)
                return &child->gameObject();
            if (engine::GameObject* found = FindUnder(*child, name))
                return found;
        }
        return nullptr;
    }
    static bool Active(const engine::Component* c) { return c->gameObject().activeInHierarchy(); }
    // True for a piece that is active, anchored at the centre and at full scale. A piece waiting
    // at the side has an anchor x of 0 or 1 and fails; so does the mode button while its scale is
    // 0. The comparisons are exact, so a motion has to land on its end values.
    static bool AtRest(const RectTransform* r) {
        return r->gameObject().activeInHierarchy() && r->anchorMin == Vec2(0.5f, 0.5f) &&
               r->anchorMax == Vec2(0.5f, 0.5f) && r->transform().localScale.x == 1;
    }
    static bool Visible(const engine::Graphic* g) { return Active(g) && g->color.a == 1; }
    // An icon's opacity is read from its CanvasGroup, which therefore has to be on the same
    // object.
    static bool Visible(IconView* icon) {
        return Active(icon) && icon->GetComponent<engine::CanvasGroup>()->alpha == 1;
    }
    // The score's crown is left out: the board's reset puts it away until a best is beaten.
    bool ScoreGroupVisible() {
        return Visible(bar().scoreText) && Visible(bar().bestText) && Visible(bar().crownBest);
    }
    // Not the opposite of ScoreGroupVisible: a group caught halfway through a fade fails both, so
    // checking the two together exposes an unfinished switch.
    bool ScoreGroupHidden() {
        return !Active(bar().scoreText) && !Active(bar().bestText) && !Active(bar().crownBest) &&
               !Active(bar().crownScore);
    }
    // Reads the first label, or the first image when there are no labels, so the icon needs at
    // least one of them. Alpha is forced to 1 to keep a fade from upsetting colour comparisons.
    static Color Rgb(const IconView* icon) {
        const Color c =
            icon->labels.empty() ? icon->images.front()->color : icon->labels.front()->color;
        return c.WithAlpha(1);
    }
    static float Scale(const engine::Component* c) { return c->transform().localScale.x; }
    const std::string& DiamondText() { return bar().txtDiamondValue->text; }
    const SkinProperty& skin() { return SkinManager::CurrentSkinProperty(); }

    // Points into the current scene and is replaced by each Build, so pointers to the bar or its
    // pieces have to be fetched again after a rebuild.
    GameBarController* bar_ = nullptr;
};

TEST_F(GameBarTest, PauseAndShopSlideInAfterStartOnlyOnceTheTutorialIsDone) {
    for (bool tutorialDone : {true, false}) {
        SCOPED_TRACE(tutorialDone ? "tutorial done" : "in the tutorial");
        Build(tutorialDone);
        Frames(1);
        // 0.1 s falls inside the 1/6 s delay (about 0.167 s), so the buttons are already active
        // but have not left the sides.
        Wait(0.1);
        RectTransform* pause = bar().pauseButton;
        RectTransform* shop = bar().shopDiamondButton;
        if (tutorialDone) {
            EXPECT_TRUE(Active(pause) && Active(shop));
            EXPECT_EQ(pause->anchorMin, Vec2(1, 0.5f)) << "waits off to the right for 1/6 s";
            EXPECT_EQ(shop->anchorMin, Vec2(0, 0.5f)) << "waits off to the left for 1/6 s";
        }
        Wait(0.4);
        EXPECT_EQ(AtRest(pause), tutorialDone);
        EXPECT_EQ(AtRest(shop), tutorialDone);
        // AtRest alone would also be false for a button still sliding; this check shows that in
        // the tutorial the buttons are really put away.
        EXPECT_EQ(Active(pause), tutorialDone);
        EXPECT_EQ(Active(shop), tutorialDone);
        EXPECT_TRUE(ScoreGroupVisible());
        EXPECT_EQ(Scale(bar().crownScore), 0);
        EXPECT_EQ(Scale(bar().modeButton), 0);
        EXPECT_EQ(bar().imgPause->icon, Icon::Pause);
        EXPECT_FALSE(Active(bar().imgFade));
        EXPECT_FALSE(Active(bar().policyCanvasGroup));
        EXPECT_EQ(DiamondText(), std::to_string(GameData::GetDiamond()));
        if (!tutorialDone) {
            // Ending the tutorial has to start the same delayed slide in a scene that is already
            // running, so the two moments are sampled again.
            bar().FinishTutorial();
            Wait(0.1);
            EXPECT_EQ(pause->anchorMin, Vec2(1, 0.5f));
            Wait(0.4);
            EXPECT_TRUE(AtRest(pause));
            EXPECT_TRUE(AtRest(shop));
        }
    }
}

TEST_F(GameBarTest, ACutOutMovesTheRowAndTheScoresDown) {
    struct Case {
        float safeArea;
        float row, score, best;
    };
    // The shift is a fixed step, not proportional to the height lost: 1919 and 1800 both move
    // everything by 50, for instance -115 to -165 and -150 to -200, while 1920 leaves the layout
    // alone.
    const Case cases[] = {
        {1920, -115, -150, -163}, {1800, -165, -200, -213}, {1919, -165, -200, -213}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.safeArea);
        Build();
        // Set between Build and the first frame, so the start-up layout uses it. Launch would
        // already have run that frame.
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
    const Case cases[] = {
        {"Game", false, false, "Pause"},
        {"Pause", true, false, "Game"},
        {"ChooseSkin", true, false, "Pause"},
        {"ChooseSkin", false, false, "Game"},
        {"ShopDiamond", true, false, "Pause"},
        {"ShopDiamond", false, false, "Game"},
        {"ShopDiamond", false, true, "ChooseSkin"},
        {"ShopDiamond", true, true, "ChooseSkin"},
        {"Rules", true, false, "Pause"},
        {"Rules", false, false, "Game"},
        {"Record", true, false, "Pause"},
        {"ChooseMode", false, false, "Pause"},
        {"End", false, false, "Pause"},
    };
    Screen("Game").isShowing = false;  // a menu replaced it
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.current) + (c.pauseShowing ? " over Pause" : "") +
                     (c.skinsShowing ? " over ChooseSkin" : ""));
        // Put back to 1 for each case, so the 0 checked below comes from this press and not from
        // the one before.
        engine::Time::SetTimeScale(1);
        SetCurrent(c.current);
        // When both show, the skin list was opened over the pause menu.
        Screen("Pause").isShowing = c.pauseShowing;
        // The entry order settles the case where both screens show: ChooseSkin, entered at 2, lies
        // over Pause, entered at 1, and the shop is expected to return to ChooseSkin.
        Screen("Pause").enteredAt = 1;
        Screen("ChooseSkin").isShowing = c.skinsShowing;
        Screen("ChooseSkin").enteredAt = 2;
        EXPECT_EQ(Requested([&] { bar().OnPauseClicked(); }), c.next);
        EXPECT_EQ(engine::Time::timeScale(), 0);
    }
}

TEST_F(GameBarTest, BackButtonLeavesTheMenusAndTheShopOnlyForWhatIsUnderIt) {
    Launch();
    struct Case {
        const char* current;
        bool pauseShowing, skinShowing;
        std::optional<std::string> next;
    };
    // An empty next means that the press must not ask for a switch at all. No entry order is set
    // here, and with both menus showing the shop goes to Pause, unlike the pause button's table,
    // which expects ChooseSkin for the same flags.
    const Case cases[] = {
        {"Pause", true, false, "Game"},
        {"ChooseSkin", false, true, "Game"},
        {"ShopDiamond", true, false, "Pause"},
        {"ShopDiamond", false, true, "ChooseSkin"},
        {"ShopDiamond", true, true, "Pause"},
        {"ShopDiamond", false, false, std::nullopt},  // opened from the game
        {"Game", false, false, std::nullopt},
        {"End", false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        SetCurrent(c.current);
        Screen("Pause").isShowing = c.pauseShowing;
        Screen("ChooseSkin").isShowing = c.skinShowing;
        EXPECT_EQ(Requested([&] { bar().OnBackButtonClicked(); }), c.next);
    }
}

TEST_F(GameBarTest, ShopButtonOpensTheShopFromTheGameAndItsMenusOnly) {
    Launch();
    const std::pair<const char*, bool> cases[] = {{"Game", true},         {"Pause", true},
                                                  {"ChooseSkin", true},   {"End", false},
                                                  {"ShopDiamond", false}, {"Rules", false}};
    for (auto [current, opens] : cases) {
        SCOPED_TRACE(current);
        SetCurrent(current);
        EXPECT_EQ(Requested([&] { bar().OnShopDiamondClicked(); }),
                  opens ? std::optional<std::string>("ShopDiamond") : std::nullopt);
        // The skin list from the board and the pause menu only.
        const bool skins = std::string(current) == "Game" || std::string(current) == "Pause";
        // On ChooseSkin the two buttons part ways: the shop may open from there, but the skin list
        // is not requested a second time.
        EXPECT_EQ(Requested([&] { bar().OnColorSetClicked(); }),
                  skins ? std::optional<std::string>("ChooseSkin") : std::nullopt);
    }
    for (const char* current : {"Continue", "End"}) {
        SCOPED_TRACE(current);
        SetCurrent(current);
        EXPECT_EQ(Requested([&] { bar().OnColorSetClicked(); }), std::nullopt)
            << "a lost run is not left for the skin list";
    }
}

TEST_F(GameBarTest, ButtonsAnswerTapsOverTheBoardAndReplaceTheScreen) {
    Launch();
    // By name under the bar: the pause screen has a shop button of the same name.
    auto tapOn = [this](const char* name) {
        // Goes through real pointer input, so a button that is covered or out of place fails here
        // even if its handler works. The position is looked up for each tap, since the pieces move
        // between screens.
        engine::GameObject* go = FindUnder(bar().transform(), name);
        // A failed ASSERT inside the lambda leaves just the lambda; the test carries on with its
        // next expectation.
        ASSERT_NE(go, nullptr) << name;
        const Vec2 p = go->GetComponent<RectTransform>()->GetScreenRect().Center();
        // Press and release are queued in separate frames, so the button sees a full tap; the wait
        // after it lets the switch finish before the state is read.
        eng->input.QueuePointer(engine::PointerPhase::Down, p);
        Frames(1);
        eng->input.QueuePointer(engine::PointerPhase::Up, p);
        Frames(1);
        Wait(0.5);
    };
    tapOn("OnPauseClicked");
    EXPECT_EQ(sm().CurrentStateName(), "Pause");
    tapOn("OnShopDiamondClicked");
    EXPECT_EQ(sm().CurrentStateName(), "ShopDiamond");
    EXPECT_TRUE(Screen("Pause").isShowing) << "over a menu the bar's shop opens on top of it";
    EXPECT_FALSE(bar().imgDiamondShop->raycastTarget) << "no shop button inside the shop";
    // The same button now acts as the way back. The whole walk is Game, Pause, ShopDiamond, Pause,
    // Game, ShopDiamond, Game, ChooseSkin.
    tapOn("OnPauseClicked");
    EXPECT_EQ(sm().CurrentStateName(), "Pause") << "back where the shop was opened";
    tapOn("OnPauseClicked");
    EXPECT_EQ(sm().CurrentStateName(), "Game");
    tapOn("OnShopDiamondClicked");
    EXPECT_EQ(sm().CurrentStateName(), "ShopDiamond");
    EXPECT_FALSE(Screen("Game").isShowing) << "from the board the shop replaces it";
    tapOn("OnPauseClicked");
    EXPECT_EQ(sm().CurrentStateName(), "Game");
    tapOn("OnColorSetClicked");
    EXPECT_EQ(sm().CurrentStateName(), "ChooseSkin");
}

// Which pieces are showing 0.5 s after a switch, starting from the settled game screen
// (after `before`, when given). Motions run on real time: the board is frozen throughout.
TEST_F(GameBarTest, EachSwitchMovesThePiecesItsPairNames) {
    enum Piece { Shown, Hidden };
    struct Case {
        // Switches played first to bring the pieces to where the tested pair would find them: End
        // to Rules, for example, needs Game to End beforehand, so that the pause button and the
        // score are already away.
        std::vector<std::pair<const char*, const char*>> before;
        const char* from;
        const char* to;
        Piece pause, shop, score, mode;
    };
    // The mode button is expected in just two rows, the returns to Pause from ChooseSkin and
    // ShopDiamond; going from Game to Pause leaves it hidden. The shop piece stays in place in
    // every row, and what changes on it is checked separately below.
    const Case cases[] = {
        {{}, "Game", "Pause", Shown, Shown, Shown, Hidden},
        {{}, "Pause", "Game", Shown, Shown, Shown, Hidden},
        {{}, "Game", "Continue", Hidden, Shown, Shown, Hidden},
        {{}, "Game", "AdBreak", Hidden, Shown, Shown, Hidden},
        {{}, "Game", "RateUs", Hidden, Shown, Shown, Hidden},
        {{}, "Game", "End", Hidden, Shown, Hidden, Hidden},
        {{}, "Game", "Compliment", Hidden, Shown, Hidden, Hidden},
        {{}, "Game", "ChooseSkin", Shown, Shown, Hidden, Hidden},
        {{}, "Game", "ShopDiamond", Shown, Shown, Hidden, Hidden},
        {{}, "Game", "Rules", Shown, Shown, Shown, Hidden},
        {{}, "Game", "Record", Shown, Shown, Shown, Hidden},
        {{{"Game", "Pause"}, {"Pause", "ChooseSkin"}},
         "ChooseSkin",
         "Pause",
         Shown,
         Shown,
         Shown,
         Shown},
        {{{"Game", "Pause"}, {"Pause", "ShopDiamond"}},
         "ShopDiamond",
         "Pause",
         Shown,
         Shown,
         Shown,
         Shown},
        {{{"Game", "ChooseSkin"}}, "ChooseSkin", "Game", Shown, Shown, Shown, Hidden},
        {{{"Game", "ShopDiamond"}}, "ShopDiamond", "Game", Shown, Shown, Shown, Hidden},
        {{{"Game", "Compliment"}}, "Compliment", "Game", Shown, Shown, Shown, Hidden},
        {{{"Game", "Continue"}}, "Continue", "Game", Shown, Shown, Shown, Hidden},
        {{{"Game", "Continue"}}, "Continue", "End", Hidden, Shown, Hidden, Hidden},
        {{{"Game", "AdBreak"}}, "AdBreak", "Game", Shown, Shown, Shown, Hidden},
        {{{"Game", "End"}}, "End", "Game", Shown, Shown, Shown, Hidden},
        {{{"Game", "End"}}, "End", "Rules", Hidden, Shown, Hidden, Hidden},
    };
    // CheckVisibleHighScore puts the best text and its crown away when the best is 0, and
    // ScoreGroupVisible needs both of them.
    store.SetInt("highscoreClassic", 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        Launch();
        engine::Time::SetTimeScale(0);
        for (auto [from, to] : c.before) {
            // Tells the bar about a switch without asking the state manager for one, so the bar's
            // reaction to the pair of names is tested by itself.
            bar().OnChangeState(from, to);
            Wait(0.5);
        }
        bar().OnChangeState(c.from, c.to);
        Wait(0.5);
        EXPECT_EQ(AtRest(bar().pauseButton), c.pause == Shown);
        EXPECT_EQ(Active(bar().pauseButton), c.pause == Shown) << "a piece slid out is put away";
        EXPECT_EQ(AtRest(bar().shopDiamondButton), c.shop == Shown);
        EXPECT_EQ(ScoreGroupVisible(), c.score == Shown);
        EXPECT_EQ(ScoreGroupHidden(), c.score == Hidden);
        EXPECT_EQ(AtRest(bar().modeButton), c.mode == Shown);
        const bool toGame = std::string(c.to) == "Game";
        EXPECT_EQ(bar().imgPause->icon, toGame ? Icon::Pause : Icon::Back);
        const std::string to = c.to;
        // Depends on the destination alone. After Game to Rules, for instance, the counter is
        // still there, but its tab and plus are gone and it no longer takes taps.
        const bool shopOpen = toGame || to == "Pause" || to == "ChooseSkin";
        EXPECT_EQ(Visible(bar().shopDiamonTab), shopOpen);
        EXPECT_EQ(Active(bar().shopDiamonPlus), shopOpen);
        EXPECT_EQ(bar().imgDiamondShop->raycastTarget, shopOpen);
    }
}

TEST_F(GameBarTest, NotiToGameReplaysTheStartAnimation) {
    Launch();
    // Sends the pause button and the score away first; from the settled screen, a replayed start
    // animation could not be told from pieces that were simply left in place.
    bar().OnChangeState("Game", "End");
    Wait(0.5);
    bar().OnChangeState("Noti", "Game");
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
        // Set before the switch, because the banner is brought in by the change to End.
        bar().canShowPromo = canShow;
        bar().OnChangeState("Game", "End");
        Wait(0.5);
        EXPECT_EQ(AtRest(bar().imgPromo), canShow);
        EXPECT_EQ(bar().txtPromoText->color.a, canShow ? 1 : 0);
        // Leaving End has to clear the banner when it was shown, and must not bring it up when it
        // was not.
        bar().OnChangeState("End", "Game");
        Wait(0.5);
        EXPECT_FALSE(Active(bar().imgPromo));
    }
}

TEST_F(GameBarTest, GainsRollUpWhileTheGemsLandAndEndOnTheStoredCount) {
    struct Case {
        const char* what;
        std::function<void(GameBarController&)> gain;
        int added;
        double landsAfter;
        double rollsFor;  // the burst's gems arrive 0.05 s apart
    };
    // The roll lasts as long as the gems keep landing: 20 gems give 1.0 s and 15 give 0.75 s for
    // the same 50 diamonds. The single gem has no roll, so its count jumps by 1.
    const Case cases[] = {
        {"gain", [](GameBarController& b) { b.IncreaseDiamond(50); }, 50, 1.0, 20 * 0.05},
        {"small gain", [](GameBarController& b) { b.IncreaseDiamond(50, true); }, 50, 1.0,
         15 * 0.05},
        {"single gem",
         [](GameBarController& b) {
             b.IncreaseSingleDiamond({0, 0, 0});
         },
         1, 0.6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch();
        engine::Time::SetTimeScale(0);
        const int start = GameData::GetDiamond();
        c.gain(bar());
        EXPECT_EQ(GameData::GetDiamond(), start + c.added) << "stored at once";
        // For the first case the samples fall at 0.95 s (old count), 1.5 s (halfway through the
        // roll, strictly between the two counts) and 2.05 s (new count). The single gem is read at
        // 0.55 s and 0.70 s.
        Wait(c.landsAfter - 0.05);
        EXPECT_EQ(DiamondText(), std::to_string(start));
        if (c.rollsFor > 0) {
            Wait(0.05 + c.rollsFor / 2);
            const int shown = std::stoi(DiamondText());
            EXPECT_GT(shown, start);
            EXPECT_LT(shown, start + c.added);
            Wait(c.rollsFor / 2);
        } else {
            Wait(0.1);
        }
        Wait(0.05);
        EXPECT_EQ(DiamondText(), std::to_string(start + c.added));
    }
}

TEST_F(GameBarTest, GainDimsTheScreenAndShowsTheCounterEvenInTheTutorial) {
    // Starts in the tutorial, where the shop button that carries the counter is away, so the gain
    // itself has to bring it up, and within the call.
    Launch(false);
    ASSERT_FALSE(Active(bar().shopDiamondButton));
    engine::Time::SetTimeScale(0);
    bar().IncreaseDiamond(20);
    EXPECT_TRUE(Active(bar().shopDiamondButton));
    EXPECT_TRUE(Active(bar().imgFade));
    Wait(0.3);
    EXPECT_NEAR(bar().imgFadeCanvasGroup->alpha, 0.9f, 1e-4f);
    EXPECT_NEAR(Scale(bar().imgGlow), 1, 1e-4f);
    // Together with the 0.3 s above this makes 1.5 s, just past the 1.4 s after which the dimming
    // is gone.
    Wait(1.2);
    EXPECT_FALSE(Active(bar().imgFade)) << "put away after 1.4 s";
    EXPECT_EQ(Scale(bar().imgGlow), 0);
}

TEST_F(GameBarTest, SpendingCountsDownOverPointFourSeconds) {
    Launch();
    engine::Time::SetTimeScale(0);
    const int start = GameData::GetDiamond();
    bar().DecreaseDiamond(40);
    EXPECT_EQ(GameData::GetDiamond(), start - 40) << "taken at once";
    std::vector<int> shown;
    // The text is read before each frame runs, so entry 0 is the count before any time has passed
    // and entry 12 the one after 12 frames, or 0.2 s. The 27 frames make 0.45 s, enough to outlast
    // the countdown.
    for (int frame = 0; frame < 27; ++frame) {
        shown.push_back(std::stoi(DiamondText()));
        Frames(1);
    }
    EXPECT_EQ(shown.front(), start);
    // Neighbouring frames may show the same rounded number, so the count is required not to rise
    // instead of to fall each time.
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i], shown[i - 1]) << i;
    EXPECT_GT(shown[12], start - 40) << "still counting at 0.2 s";
    EXPECT_LT(shown[12], start);
    EXPECT_EQ(DiamondText(), std::to_string(start - 40));
}

TEST_F(GameBarTest, BeatingTheBestCrownsTheScoreOnTheGameClock) {
    for (bool isRestore : {true, false}) {
        SCOPED_TRACE(isRestore ? "restored run" : "live run");
        store.SetInt("highscoreClassic", 100);
        Launch();
        ASSERT_FALSE(Active(bar().crownScore)) << "put away by the board's reset";
        engine::Time::SetTimeScale(0);
        bar().OnBeatTheBest(isRestore);
        // A full second passes with the game clock stopped; had the crowning run on real time, the
        // colour would have changed by now.
        Wait(1);
        EXPECT_EQ(Rgb(bar().crownBest), bar().normal) << "waits on the frozen game clock";
        engine::Time::SetTimeScale(1);
        // Tracks the highest scale seen. Both passes settle at 1, so a restored run is recognised
        // by a peak of exactly 1 and a live one by a peak near 2.
        float peak = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            peak = std::max(peak, Scale(bar().crownScore));
        }
        EXPECT_EQ(Rgb(bar().crownBest), skin().gBBestText);
        EXPECT_TRUE(Active(bar().crownScore));
        EXPECT_EQ(Scale(bar().crownScore), 1);
        if (isRestore)
            EXPECT_EQ(peak, 1) << "a restored best shows its crown without the bounce";
        else
            EXPECT_GT(peak, 1.9f) << "the crown bounces up to twice its size";
    }
}

TEST_F(GameBarTest, ReplayStopsTheBounceAndPutsTheCrownsBack) {
    store.SetInt("highscoreClassic", 100);
    Launch();
    bar().CheckVisibleHighScore();
    bar().OnBeatTheBest(false);
    Wait(0.3);  // mid-bounce
    bar().OnReplay();
    // Read before another frame runs: the colour has to be put back within OnReplay itself, while
    // the stopped bounce needs the following wait to show.
    EXPECT_EQ(Rgb(bar().crownBest), bar().normal);
    Wait(0.5);
    EXPECT_EQ(Scale(bar().crownScore), 0) << "the bounce was stopped";
}

TEST_F(GameBarTest, PauseAtTheBestShowsBothCrownsAndResetHidesTheScoreCrown) {
    store.SetInt("highscoreClassic", 100);
    Launch();
    // No beaten best is announced first, so OnPause has to bring up the score's crown at full
    // scale by itself, without an animation to wait for.
    bar().OnPause();
    EXPECT_TRUE(Active(bar().crownScore));
    EXPECT_EQ(Scale(bar().crownScore), 1);
    EXPECT_EQ(Rgb(bar().crownScore), bar().normal);
    EXPECT_EQ(Rgb(bar().crownBest), skin().gBBestText);
    EXPECT_TRUE(Active(bar().bestText));
    bar().HideCrownScore();
    EXPECT_EQ(Rgb(bar().crownBest), bar().normal);
    // The colour is back as soon as HideCrownScore returns, but the crown's activity is checked
    // after a short wait.
    Wait(0.1);
    EXPECT_FALSE(Active(bar().crownScore));
}

TEST_F(GameBarTest, BestScoreAndCrownsShowOnlyOnceThereIsABest) {
    for (int best : {0, 1, 250}) {
        SCOPED_TRACE(best);
        Launch();
        // Changed after the scene has started, so the result depends on CheckVisibleHighScore
        // reading the store and not on what the start-up saw.
        store.SetInt("highscoreClassic", best);
        bar().CheckVisibleHighScore();
        for (const engine::Component* c : {static_cast<engine::Component*>(bar().bestText),
                                           static_cast<engine::Component*>(bar().crownScore),
                                           static_cast<engine::Component*>(bar().crownBest)})
            EXPECT_EQ(Active(c), best != 0) << c->gameObject().name;
    }
}

TEST_F(GameBarTest, RedDotFollowsTheStoredFlag) {
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        // The flag has to be stored before Launch, which sets the dot's first state. The show and
        // hide calls then work the same for either flag.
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
    // With an empty skin list nothing would be marked and the badge would have nothing to count.
    ASSERT_GT(skinCount, 0u);
    // Marking skins does not touch the bar; the return to Game refreshes the badge. After the
    // unmarking below, UpdateNotiImage is called directly and does so without a switch.
    bar().OnChangeState("Pause", "Game");
    EXPECT_TRUE(Active(bar().noti));
    EXPECT_EQ(bar().notiText->text, std::to_string(skinCount));
    for (const SkinProperty& s : SkinManager::instance()->skinProperties)
        GameData::UnMarkSkinAsNew(s.ID);
    bar().UpdateNotiImage();
    EXPECT_FALSE(Active(bar().noti));
}

TEST_F(GameBarTest, ThemeColoursTheScoresAndCrownsTheBestOnlyWhenReached) {
    for (int best : {500, 0}) {
        SCOPED_TRACE(best);
        store.SetInt("highscoreClassic", best);
        Launch();
        // A half-faded best text proves that the theme changes the colour without ending or
        // restarting a fade.
        bar().bestText->color.a = 0.4f;
        bar().UpdateTheme();
        EXPECT_EQ(bar().scoreText->color.WithAlpha(1), skin().gBScoreText);
        EXPECT_EQ(bar().bestText->color, skin().gBBestText.WithAlpha(0.4f)) << "opacity kept";
        // With 500 stored and a new run, the crown keeps its normal colour; with 0 there is
        // nothing left to reach and it takes the best text's colour.
        EXPECT_EQ(Rgb(bar().crownBest), best > 0 ? bar().normal : skin().gBBestText);
    }
}

TEST_F(GameBarTest, PreviewTextTakesTheScoreColourWhenShown) {
    Launch();
    engine::GameObject* go = eng->scene().CreateObject("Preview");
    go->SetActive(false);
    auto* label = go->AddComponent<engine::UILabel>();
    label->color = Color::Black();
    go->AddComponent<PreviewText>()->txtPreview = label;
    // Activation comes last, when the label is already assigned, and the colour is checked without
    // running a frame. The black set above makes the change visible.
    go->SetActive(true);
    EXPECT_EQ(label->color, skin().gBScoreText);
}

}  // namespace

namespace {

// The counter sits on the buttons' colour over the board: whatever the skin, its number
// and the prices beside it keep a readable ink.
TEST_F(GameBarTest, DiamondCountReadsOnItsCapsuleInEverySkin) {
    Launch();
    for (const SkinProperty& s : skins) {
        SCOPED_TRACE(s.ID);
        SkinManager::instance()->UpdateCurrentSkin(s.ID);
        // Called after the skin change so that the number's ink is chosen for this skin before it
        // is measured.
        bar().UpdateTheme();
        // The capsule is translucent, so the number is seen against a mix of the board's colour
        // and the button's colour. Contrast is measured against that mix, using the same alpha
        // constant as the bar.
        const Color ground = engine::mathf::LerpUnclamped(s.bgColor, s.gBModeAndPause,
                                                          GameBarController::CAPSULE_ALPHA);
        EXPECT_GE(ColorContrast::Ratio(ground, bar().txtDiamondValue->color), 3.0);
    }
}

}  // namespace
