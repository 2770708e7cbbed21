/*
 * Drives the pause menu, and the screens reached from it, with simulated taps and key presses,
 * then checks which screen is current, what was stored and whether the board's time runs. A
 * typical test calls OpenPause to start a run, freeze it and show the menu, taps with Click, and
 * waits out the delayed screen switch before it asserts. Board, settings store and input come from
 * GameFixture and are shared by the helpers and the tests. Values meant to be read when a screen
 * opens have to be stored before the call that opens it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "game/BlockUI.h"
#include "platform/Haptics.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/choosemode/ChooseModeScreen.h"
#include "screens/choosemode/StateChooseMode.h"
#include "screens/game/StateGame.h"
#include "screens/pause/PauseScreen.h"
#include "screens/pause/StatePause.h"
#include "screens/rules/RulesScreen.h"
#include "screens/rules/StateRules.h"
#include "services/ButtonTapSound.h"
#include "support/ColorContrast.h"
#include "support/GameFixture.h"
#include "ui/ScreenKit.h"

using namespace blendrix;
using engine::Color;

namespace {

class PauseScreenTest : public GameFixture {
protected:
    void SetUp() override { Launch(); }

    // The game scene as the game builds it.
    void Launch() { Open(); }

    StateManager& sm() { return *StateManager::instance(); }
    // The lookup result is cast unchecked and dereferenced at once, so `name` must be a registered
    // screen and T its real type. The default T is enough where just the game object is wanted, as
    // in Click. Each call looks the screen up again, which lets pause() be used after a relaunch.
    template <class T = GameState>
    T& Screen(const char* name) {
        return *static_cast<T*>(sm().FindStateByName(name));
    }
    StatePause& pause() { return Screen<StatePause>(ScreenName::PAUSE); }
    // With `replace` true the new screen takes the current one's place; with false it opens over
    // it and the one below keeps showing. The half second lets the switch finish, so callers may
    // assert the current screen straight away.
    void Switch(const char* name, bool replace = true) {
        sm().LoadNextState(name, replace);
        Wait(0.5);
    }
    // As the bar's pause button does: the board freezes, then the menu opens.
    void OpenPause() {
        StartPlaying();
        // Frozen by hand because Switch goes straight to the state manager and bypasses the bar's
        // button. Without it, the later checks that the scale is back at 1 would hold even if
        // nothing had resumed the board.
        engine::Time::SetTimeScale(0);
        Switch(ScreenName::PAUSE);
    }
    // A real tap on the centre of the button named `name` on screen `screen`.
    void Click(const char* screen, const std::string& name) {
        std::vector<engine::Button*> buttons;
        Screen(screen).gameObject().GetComponentsInChildren<engine::Button>(buttons);
        for (engine::Button* b : buttons) {
            if (b->gameObject().name != name)
                continue;
            // The tap is aimed at a screen position instead of calling the handler, so input has
            // to find the button by itself. Press and release go in separate frames, so each is
            // processed on its own. The first button with the name is tapped and the search ends
            // there.
            const engine::Vec2 at =
                b->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
            eng->input.QueuePointer(engine::PointerPhase::Down, at);
            Frames(1);
            eng->input.QueuePointer(engine::PointerPhase::Up, at);
            Frames(1);
            return;
        }
        // A non-fatal failure: the test goes on after a missing button, so later expectations may
        // fail as a consequence of this one.
        ADD_FAILURE() << "no button " << name << " on " << screen;
    }
    // From the game screen's mode button: the board freezes, then the choice opens.
    void OpenChooseMode() {
        sm().stateGame->OnChooseModeClicked();
        Wait(0.5);
    }
    // Delivers the key and runs a single frame. The screen switch it starts takes longer, so the
    // caller has to wait before checking where it led.
    void BackKey() {
        eng->input.QueueKey(engine::KeyCode::Escape);
        Frames(1);
    }
    // Asks for the state in the hierarchy, not the object's own flag: an icon that is switched on
    // still counts as inactive while a parent is hidden.
    bool Active(const engine::Component* c) { return c->gameObject().activeInHierarchy(); }
};

TEST_F(PauseScreenTest, RestartBanksTheBestScoreDropsTheRunAndReturnsToTheGame) {
    // The old best is below the 500 scored further down, so the stored value has to change from
    // 100 to 500 for the test to pass.
    store.SetInt("highscoreClassic", 100);
    OpenPause();
    Put(0, 0, 4);
    gm().RestoreCounters({.score = 500});
    // Saves the run before the restart, and the assertion confirms it, so that finding it dropped
    // afterwards is a real change.
    gm().UpdateGameData(true);
    ASSERT_NE(store.GetString("gameDataClassic", ""), "");

    Click(ScreenName::PAUSE, "OnReplayClicked");
    EXPECT_EQ(store.GetInt("highscoreClassic", 0), 500) << "counted before the restart resets it";
    EXPECT_EQ(store.GetString("gameDataClassic", "x"), "");
    EXPECT_EQ(gm().Score(), 0);
    EXPECT_EQ(gm().BlocksOnBoard(), 0);
    EXPECT_EQ(gm().GameState(), State::TouchToPlay);
    Click(ScreenName::PAUSE,
          "OnReplayClicked");  // a second tap while the first restart is under way

    // The time scale is still 0 here, so the delay before leaving has to count real time. After
    // 0.1 s the last request is still the pause menu; the further 0.6 s covers the rest of the
    // delay and the switch itself.
    Wait(0.1);
    EXPECT_EQ(sm().RequestedStates().back(), ScreenName::PAUSE)
        << "0.2 s of real time before leaving";
    Wait(0.6);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
    EXPECT_FALSE(pause().isShowing);
    // Counts over the whole history of requests, not just the last one: a second tap that queued
    // another return to the game would make this 2.
    EXPECT_EQ(
        std::count(sm().RequestedStates().begin(), sm().RequestedStates().end(), ScreenName::GAME),
        1);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the board runs again";
}

TEST_F(PauseScreenTest, SwitchesFlipTheStoredFlagsAndTheirIcons) {
    // Sound is stored as "muted" and vibration as "enabled", so `stored` negates the first and
    // true means "on" in both rows. The values are fetched through functions because they have to
    // be read again after each tap.
    struct Case {
        const char* button;
        std::function<bool()> stored;  // the flag as the icon shows it "on"
        std::function<IconView*(StatePause&)> icon;
        Icon on, off;
    };
    const Case cases[] = {
        {"OnSoundButtonClicked", [] { return !GameData::GetIsMute(); },
         [](StatePause& p) { return p.imgSoundIcon; }, Icon::SoundOn, Icon::SoundOff},
        {"OnVibrateButtonClicked", [] { return GameData::GetIsVibrate(); },
         [](StatePause& p) { return p.imgVibrateIcon; }, Icon::VibrateOn, Icon::VibrateOff},
    };
    OpenPause();
    // Each switch is tapped twice, on to off to on, so both directions are covered and the setting
    // ends as it began.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        ASSERT_TRUE(c.stored()) << "both start on";
        EXPECT_EQ(c.icon(pause())->icon, c.on);
        Click(ScreenName::PAUSE, c.button);
        EXPECT_FALSE(c.stored());
        EXPECT_EQ(c.icon(pause())->icon, c.off);
        Click(ScreenName::PAUSE, c.button);
        EXPECT_TRUE(c.stored());
        EXPECT_EQ(c.icon(pause())->icon, c.on);
    }
}

TEST_F(PauseScreenTest, SoundClickIsHeardOnlyWhenSoundComesBackAndVibrationPulsesOnlyWhenOn) {
    OpenPause();
    // Drops the sounds recorded while the menu was opening, so that the lists compared below hold
    // just those of the taps.
    Sounds().clear();
    Click(ScreenName::PAUSE, "OnSoundButtonClicked");
    EXPECT_TRUE(Sounds().empty()) << "muting: the click is already silenced";
    // The click comes after the flag has flipped: the tap that mutes is silent and the tap that
    // unmutes is heard. Comparing the whole list also rules out a second click from the press
    // itself.
    Click(ScreenName::PAUSE, "OnSoundButtonClicked");
    EXPECT_EQ(Sounds(), std::vector<std::string>{SoundName::BUTTON_2});

    // The counter is compared with its value at this point, so pulses from earlier play don't
    // matter. Off adds 0 and on adds 1.
    const int ticks = Haptics::TickCount();
    Click(ScreenName::PAUSE, "OnVibrateButtonClicked");
    EXPECT_EQ(Haptics::TickCount(), ticks) << "turning vibration off gives no pulse";
    Click(ScreenName::PAUSE, "OnVibrateButtonClicked");
    EXPECT_EQ(Haptics::TickCount(), ticks + 1);
}

TEST_F(PauseScreenTest, EveryButtonClicksOnItsPressButThoseWithASoundOfTheirOwn) {
    // The boosters answer with their own sound; the sound switch clicks once switched.
    const std::vector<std::string> own = {"OnHammerClicked", "OnSpannerClicked",
                                          "OnSoundButtonClicked"};
    std::vector<engine::Button*> buttons;
    eng->scene().FindObjectsOfType(buttons, true);
    // The lower bound keeps the loop below from passing on a short or empty list.
    ASSERT_GT(buttons.size(), 40u) << "the skin cards' too";
    for (engine::Button* b : buttons) {
        const std::string& name = b->gameObject().name;
        SCOPED_TRACE(name);
        const auto* tap = b->GetComponent<ButtonTapSound>();
        ASSERT_NE(tap, nullptr);
        // A name missing from `own` must have the default sound on; for "OnHammerClicked", which
        // is in the list, the expected value is false.
        EXPECT_EQ(tap->playSoundByDefault, std::find(own.begin(), own.end(), name) == own.end());
    }

    OpenPause();
    Sounds().clear();
    std::vector<engine::Button*> tiles;
    pause().gameObject().GetComponentsInChildren<engine::Button>(tiles);
    engine::Button* rules = nullptr;
    // Searched by hand instead of using Click, because this test has to look between the press and
    // the release, and Click sends both.
    for (engine::Button* b : tiles)
        rules = b->gameObject().name == "OnRulesClicked" ? b : rules;
    ASSERT_NE(rules, nullptr);
    const engine::Vec2 at = rules->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
    eng->input.QueuePointer(engine::PointerPhase::Down, at);
    Frames(1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{SoundName::BUTTON_2})
        << "on the press, before the click";
    // Disabled while the pointer is still down, so the next press meets a button that can't be
    // used. The list then still holds the one sound of the first press.
    rules->interactable = false;
    eng->input.QueuePointer(engine::PointerPhase::Up, at);
    Frames(1);
    eng->input.QueuePointer(engine::PointerPhase::Down, at);
    Frames(1);
    EXPECT_EQ(Sounds().size(), 1u) << "a button that cannot be pressed stays silent";
}

TEST_F(PauseScreenTest, EnteringShowsTheStoredSettingsAndTheRedDot) {
    // Both values are the opposite of the defaults, which are sound and vibration on, and are
    // written before the menu opens. Icons left in their initial state would therefore fail.
    store.SetInt("mute", 1);
    store.SetInt("vibrate", 0);
    GameData::ResetShouldShowRedCircle();
    OpenPause();
    EXPECT_EQ(pause().imgSoundIcon->icon, Icon::SoundOff);
    EXPECT_EQ(pause().imgVibrateIcon->icon, Icon::VibrateOff);
    EXPECT_TRUE(Active(pause().imgRuleRedCircle));
}

TEST_F(PauseScreenTest, RulesClearTheRedDotForGoodAndOpenOverThePause) {
    GameData::ResetShouldShowRedCircle();
    OpenPause();
    ASSERT_TRUE(Active(pause().imgRuleRedCircle));
    Click(ScreenName::PAUSE, "OnRulesClicked");
    // Checked before any wait: the dot and its stored flag go with the tap itself, not when the
    // rules have finished opening.
    EXPECT_FALSE(Active(pause().imgRuleRedCircle));
    EXPECT_FALSE(GameData::ShouldShowPauseRedCircle());
    Wait(0.5);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::RULES);
    EXPECT_TRUE(pause().isShowing) << "an overlay";
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the board stays frozen under the rules";

    // Still cleared after a relaunch on the same store.
    Launch();
    // pause() now finds the menu of the relaunched game, so a hidden dot here must come from the
    // store and not from the state of the old screen.
    OpenPause();
    EXPECT_FALSE(Active(pause().imgRuleRedCircle));
}

// The back key does what the screen's close control (the bar's back button for the menus)
// does, and returns where the player came from.
TEST_F(PauseScreenTest, BackKeyLeavesEachMenuTheWayItsCloseControlDoes) {
    // The bool in each step is Switch's `replace`. With skins over the pause and the shop over
    // skins, back closes just the shop and lands on skins. The mode choice replaces the pause menu
    // instead of covering it, yet back still returns there.
    struct Case {
        std::vector<std::pair<const char*, bool>> path;  // screens opened from the board
        const char* back;                                // where the back key goes
    };
    const Case cases[] = {
        {{{ScreenName::PAUSE, true}}, ScreenName::GAME},
        {{{ScreenName::PAUSE, true}, {ScreenName::RULES, false}}, ScreenName::PAUSE},
        {{{ScreenName::PAUSE, true}, {ScreenName::RECORD, false}}, ScreenName::PAUSE},
        {{{ScreenName::PAUSE, true}, {ScreenName::CHOOSE_SKIN, false}}, ScreenName::PAUSE},
        {{{ScreenName::PAUSE, true}, {ScreenName::SHOP_DIAMOND, false}}, ScreenName::PAUSE},
        {{{ScreenName::PAUSE, true},
          {ScreenName::CHOOSE_SKIN, false},
          {ScreenName::SHOP_DIAMOND, false}},
         ScreenName::CHOOSE_SKIN},
        {{{ScreenName::CHOOSE_SKIN, true}}, ScreenName::GAME},
        {{{ScreenName::SHOP_DIAMOND, true}}, ScreenName::GAME},
        {{{ScreenName::PAUSE, true}, {ScreenName::CHOOSE_MODE, true}}, ScreenName::PAUSE},
    };
    Wait(0.3);  // past the start-up switch
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path.back().first) + " after " + std::to_string(c.path.size()));
        // A case may end on the pause menu or on skins, while each path is written from the board,
        // so the starting point is restored first.
        if (sm().CurrentStateName() != ScreenName::GAME)
            Switch(ScreenName::GAME);
        for (const auto& [name, replace] : c.path)
            Switch(name, replace);
        // Fatal on purpose: if the path did not arrive, the back key would be tested on the wrong
        // screen.
        ASSERT_EQ(sm().CurrentStateName(), c.path.back().first);
        BackKey();
        Wait(0.5);
        EXPECT_EQ(sm().CurrentStateName(), c.back);
    }
    Switch(ScreenName::GAME);
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The goal line names how the run of the current mode is lost; a rainbow sample never
// shows its number, not even while the page fades out.
TEST_F(PauseScreenTest, RulesGoalFollowsTheModeAndRainbowSamplesShowNoNumber) {
    auto& rules = Screen<StateRules>(ScreenName::RULES);
    ASSERT_NE(rules.txtGoal, nullptr);
    // Classic comes twice so that the text has to change back after Time as well, not just away
    // from its first value.
    for (const Gamemode mode : {Gamemode::Classic, Gamemode::Time, Gamemode::Classic}) {
        SCOPED_TRACE(static_cast<int>(mode));
        gm().SetMode(mode);
        Switch(ScreenName::RULES, false);
        EXPECT_EQ(rules.txtGoal->text,
                  mode == Gamemode::Time ? StateRules::GOAL_TIME : StateRules::GOAL_CLASSIC);
        // Called directly, since Switch would wait out the whole fade in one go. The loop steps
        // through it a frame at a time to catch a number that shows up for a single frame.
        sm().LoadNextState(ScreenName::GAME, true);
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            int rainbows = 0;
            for (const BlockUI* block : rules.blockUIs) {
                if (block->_index != Constant::RAINBOW_BLOCK)
                    continue;
                ++rainbows;
                EXPECT_FALSE(block->txtNumber->gameObject().activeInHierarchy()) << frame;
            }
            // Proves that the rainbow samples were really found; with none, the check inside the
            // loop would pass without testing anything.
            EXPECT_EQ(rainbows, 2);
        }
    }
}

TEST_F(PauseScreenTest, RulesOkGoesBackWhereTheRulesWereOpenedFrom) {
    // Over the pause menu: back to it. At the tutorial's end (over the game): to the game.
    OpenPause();
    Switch(ScreenName::RULES, false);
    Click(ScreenName::RULES, "OnOkClicked");
    Wait(0.5);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::PAUSE);

    // The same button is tried again with the game underneath instead of the menu, so the
    // destination must depend on where the rules were opened from.
    Switch(ScreenName::GAME);
    Switch(ScreenName::RULES, false);
    EXPECT_EQ(engine::Time::timeScale(), 1) << "the rules leave the time scale alone";
    Click(ScreenName::RULES, "OnOkClicked");
    Wait(0.5);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
}

TEST_F(PauseScreenTest, MenuButtonsOpenTheirScreens) {
    struct Case {
        const char* button;
        const char* opens;
        bool pauseStaysUnder;
    };
    const Case cases[] = {
        {"OnShopDiamondClicked", ScreenName::SHOP_DIAMOND, true},
        {"OnChooseSkinClicked", ScreenName::CHOOSE_SKIN, true},
        {"OnRecordClicked", ScreenName::RECORD, true},
        {"OnChooseModeClicked", ScreenName::CHOOSE_MODE, false},
    };
    OpenPause();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Click(ScreenName::PAUSE, c.button);
        Wait(0.5);
        EXPECT_EQ(sm().CurrentStateName(), c.opens);
        EXPECT_EQ(pause().isShowing, c.pauseStaysUnder);
        // Goes back to the menu whether the last screen covered or replaced it, so the next button
        // can be tapped.
        Switch(ScreenName::PAUSE);
    }
    // The length of the request history is compared, not the current screen: a switch that had
    // just been requested would not show in the current name yet, but would already add an entry
    // here.
    const size_t requests = sm().RequestedStates().size();
    Click(ScreenName::PAUSE, "OnLeaderBoardButtonClicked");
    EXPECT_EQ(sm().RequestedStates().size(), requests) << "the platform's leaderboard, no screen";
}

TEST_F(PauseScreenTest, ChoosingTheOtherModeRestoresItsStoredRunAndBack) {
    // A stored run for the mode not in play: score 120 and one block of 6 in column 1. After the
    // switch these must appear as Score() 120 and Column(1) {6}, while the classic block in column
    // 0 is gone.
    store.SetString("gameDataTime", R"({"score":120,"currentNumIndex":2,"nextIndex":3,)"
                                    R"("blocks":[{"col":1,"row":0,"num":6,"isCoin":false}]})");
    StartPlaying();
    Put(0, 0, 4);
    gm().RestoreCounters({.score = 40});
    auto& choose = Screen<StateChooseMode>(ScreenName::CHOOSE_MODE);

    OpenChooseMode();
    EXPECT_TRUE(Active(choose.txtClassicCheck));
    EXPECT_FALSE(Active(choose.txtTimeCheck));
    // The other mode is dimmed, not see-through: the tap-to-play sign stays behind it.
    EXPECT_EQ(choose.imgTimeBtn->color.a, 1);
    EXPECT_EQ(choose.imgClassicBtn->color.a, 1);
    Click(ScreenName::CHOOSE_MODE, "OnTimeClicked");
    Wait(2);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(gm().Mode(), Gamemode::Time);
    // The default of 0 differs from the expected 1, so a choice that was not stored fails here.
    EXPECT_EQ(store.GetInt("mode", 0), 1);
    EXPECT_EQ(gm().Score(), 120);
    EXPECT_EQ(Column(1), std::vector<int>{6});
    EXPECT_TRUE(Column(0).empty());

    OpenChooseMode();
    EXPECT_TRUE(Active(choose.txtTimeCheck));
    EXPECT_EQ(choose.imgClassicBtn->color.a, 1);
    Click(ScreenName::CHOOSE_MODE, "OnClassicClicked");
    // Nothing in this test saves the classic run explicitly. Its score of 40 and the block of 4
    // can return only if leaving the mode stored them.
    Wait(2);
    EXPECT_EQ(gm().Mode(), Gamemode::Classic);
    EXPECT_EQ(gm().Score(), 40) << "the classic run was stored when it was left";
    EXPECT_EQ(Column(0), std::vector<int>{4});
}

TEST_F(PauseScreenTest, ChoosingTheCurrentModeJustResumes) {
    StartPlaying();
    Put(2, 0, 5);
    gm().RestoreCounters({.score = 30});
    OpenChooseMode();
    // Classic is already the current mode, so this tap must leave the run as it was: score 30 and
    // the 5 in column 2.
    Click(ScreenName::CHOOSE_MODE, "OnClassicClicked");
    Wait(0.5);
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::GAME);
    EXPECT_EQ(gm().Score(), 30);
    EXPECT_EQ(Column(2), std::vector<int>{5});
}

TEST_F(PauseScreenTest, RuleSamplesShowTheirValuesAsTheBoardWouldThisRun) {
    // Set before the rules open, so that the samples are filled in with this run's counters.
    gm().RestoreCounters({.rainbowCount = 1});
    OpenPause();
    Switch(ScreenName::RULES, false);
    const auto& blocks = Screen<StateRules>(ScreenName::RULES).blockUIs;
    ASSERT_FALSE(blocks.empty());
    for (const BlockUI* b : blocks) {
        if (b->_index == Constant::RAINBOW_BLOCK) {
            EXPECT_TRUE(Active(b->imgRainbow));
        } else {
            EXPECT_FALSE(Active(b->imgRainbow));
            // The index counts from 0 and the label from 1: a block with index 3 reads "4".
            EXPECT_EQ(b->txtNumber->text, std::to_string(b->_index + 1));
        }
    }
}

// Every skin: the themed pieces take their colours and the labels straight on the
// panel read on it.
TEST_F(PauseScreenTest, EverySkinColoursTheScreensReadably) {
    OpenPause();
    auto& rules = Screen<StateRules>(ScreenName::RULES);
    auto& choose = Screen<StateChooseMode>(ScreenName::CHOOSE_MODE);
    for (const SkinProperty& skin : skins) {
        SCOPED_TRACE(skin.ID);
        // The skin changes while the pause menu is open and the rules and mode choice are closed;
        // all three must take the new colours without being opened again.
        SkinManager::instance()->UpdateCurrentSkin(skin.ID);
        StatePause& p = pause();
        // The opacity is read from the image itself and put into the expected colour, so the
        // comparison covers the hue alone; the check after it keeps the backdrop see-through.
        const float dim = p.imgTransparentBg->color.a;
        EXPECT_EQ(p.imgTransparentBg->color, skin.bgColor.WithAlpha(dim)) << "opacity kept";
        EXPECT_LT(dim, 1.0f);
        EXPECT_EQ(p.imgBg->color, skin.bgColor);
        EXPECT_EQ(p.imgPlay->color, skin.pPlay);
        EXPECT_EQ(p.imgMute->color, skin.pMute);
        EXPECT_EQ(p.imgVibrate->color, skin.pVibrate);
        EXPECT_EQ(p.imgShopSkin->color, skin.pNoAd);
        EXPECT_EQ(p.imgShop->color, skin.pShopCoin);
        EXPECT_EQ(p.imgLeaderBoard->color, skin.pLeaderBoard);
        for (const IconView* icon : p.imgicons) {
            // Alpha is levelled to 1 before comparing, so a piece drawn fainter still passes if
            // its colour is the skin's.
            for (const engine::UIImage* piece : icon->images)
                EXPECT_EQ(piece->color.WithAlpha(1), skin.pIconAndText);
        }
        for (const engine::UILabel* label : p.texts)
            EXPECT_EQ(label->color, skin.pIconAndText);
        // Panel labels lie directly on the background colour, so they are held to a contrast of at
        // least 4.5 against it. The dimmed mode's caption is measured against its own button, with
        // a lower floor of 3.0.
        for (const std::vector<engine::UILabel*>* list : {&p.panelTexts, &rules.panelTexts}) {
            for (const engine::UILabel* label : *list)
                EXPECT_GE(Contrast(label->color, skin.bgColor), 4.5) << label->text;
        }
        EXPECT_EQ(choose.imgClassicBtn->color.WithAlpha(1), skin.cMClassicBtn);
        EXPECT_GE(Contrast(choose.txtTime->color, choose.imgTimeBtn->color), 3.0)
            << "the dimmed mode's caption still reads";
    }
}

}  // namespace
