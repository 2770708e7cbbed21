#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "engine/Input.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "framework/ScreenName.h"
#include "game/VerticalLine.h"
#include "presentation/ButtonHammer.h"
#include "presentation/ButtonSpanner.h"
#include "screens/GameKeys.h"
#include "screens/PlayerMessages.h"
#include "screens/StateManager.h"
#include "screens/continue/StateContinue.h"
#include "support/ColorContrast.h"
#include "support/GameFixture.h"
#include "ui/KeyFocus.h"
#include "ui/MessageLine.h"

using namespace blendrix;
using engine::KeyCode;

namespace {

class GameKeysTest : public GameFixture {
protected:
    void SetUp() override { Open(); }

    void Keys(std::initializer_list<KeyCode> keys) {
        for (KeyCode k : keys) {
            eng->input.QueueKey(k);
            Frames(1);
        }
    }
    // Columns whose lane is lit, once the lane's fade has run.
    std::vector<int> LitLanes() {
        std::vector<int> lit;
        for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
            if (gm().Lane(col)->lineBright->color.a > 0.5f)
                lit.push_back(col);
        }
        return lit;
    }
    std::string Screen() { return StateManager::instance()->CurrentStateName(); }
    KeyFocus& Focus() { return *eng->scene().FindObjectOfType<KeyFocus>(); }
};

TEST_F(GameKeysTest, SpaceStartsTheRunAndKeysAimAndShootLikeATouch) {
    Keys({KeyCode::Space});
    Wait(0.6);
    ASSERT_EQ(gm().GameState(), State::Playing);
    // The first shot's column comes back lit, ready for the next block.
    EXPECT_EQ(LitLanes(), std::vector<int>{GameKeys::FIRST_COLUMN});

    struct Case {
        std::initializer_list<KeyCode> aim;
        KeyCode shoot;
        int column;
        int value;
    };
    const Case cases[] = {
        {{KeyCode::Alpha3}, KeyCode::Space, 2, 5},
        {{KeyCode::Left}, KeyCode::Enter, 1, 6},
        {{KeyCode::Right, KeyCode::Right}, KeyCode::Up, 3, 7},
        {{KeyCode::Right, KeyCode::Alpha1}, KeyCode::Space, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        SetCurrent(c.value);
        Keys(c.aim);
        Wait(0.2);
        EXPECT_EQ(gm().CurrentPointerOn(), c.column);
        EXPECT_EQ(LitLanes(), std::vector<int>{c.column});
        Keys({c.shoot});
        Wait(1.5);
        ASSERT_FALSE(Column(c.column).empty());
        EXPECT_EQ(Column(c.column).back(), c.value);
        EXPECT_EQ(LitLanes(), std::vector<int>{c.column});
    }
    // A menu that comes by itself after key play shows the ring at once.
    StateManager::instance()->LoadNextState(ScreenName::SHOP_DIAMOND);
    Wait(0.6);
    EXPECT_TRUE(Focus().ring->gameObject().activeSelf());
    EXPECT_TRUE(LitLanes().empty());
}

TEST_F(GameKeysTest, PPausesAndResumesAndTheAimLeavesTheBoardMeanwhile) {
    StartPlaying();
    Keys({KeyCode::Alpha2});
    Keys({KeyCode::P});
    Wait(0.5);
    EXPECT_EQ(Screen(), ScreenName::PAUSE);
    EXPECT_FALSE(gm().TouchHeld());
    EXPECT_TRUE(LitLanes().empty());
    // Keys that aim do nothing under a menu.
    Keys({KeyCode::Alpha4});
    EXPECT_TRUE(Column(3).empty());

    Keys({KeyCode::P});
    Wait(0.5);
    EXPECT_EQ(Screen(), ScreenName::GAME);
    EXPECT_EQ(LitLanes(), std::vector<int>{1});
}

TEST_F(GameKeysTest, HAndSPressTheBoosterButtonsAndMTheSoundSwitch) {
    store.SetInt("Hammer", 1);
    store.SetInt("Spanner", 1);
    StartPlaying();
    gm().Parts().buttonHammer->UpdateQuanlityText();
    gm().Parts().buttonSpanner->UpdateQuanlityText();
    Put(0, 0, 3);
    Put(1, 0, 5);
    Wait(0.5);

    Keys({KeyCode::H});
    EXPECT_EQ(gm().GameState(), State::UseBoosterRemove);
    Wait(0.5);
    Keys({KeyCode::H});
    EXPECT_EQ(gm().GameState(), State::Playing);
    Wait(0.5);
    Keys({KeyCode::S});
    EXPECT_EQ(gm().GameState(), State::UseBoosterSwap);
    // While a booster waits for a block the keys pick, they do not shoot.
    Keys({KeyCode::Alpha3});
    EXPECT_EQ(gm().GameState(), State::UseBoosterSwap);
    EXPECT_TRUE(Column(2).empty());
    Wait(0.5);
    Keys({KeyCode::S});
    EXPECT_EQ(gm().GameState(), State::Playing);

    const bool muted = GameData::GetIsMute();
    Keys({KeyCode::M});
    EXPECT_EQ(GameData::GetIsMute(), !muted);
    Keys({KeyCode::M});
    EXPECT_EQ(GameData::GetIsMute(), muted);
}

TEST_F(GameKeysTest, ArrowsAndEnterPickTheBlocksABoosterWaitsFor) {
    store.SetInt("Hammer", 1);
    store.SetInt("Spanner", 1);
    StartPlaying();
    gm().Parts().buttonHammer->UpdateQuanlityText();
    gm().Parts().buttonSpanner->UpdateQuanlityText();
    Put(0, 0, 3);
    Put(0, 1, 6);
    Put(2, 0, 5);
    Wait(0.5);

    // The hammer: the first key only shows the ring (on column 1's side: column 2, the
    // next one with blocks), Left steps over the empty column, Up and Down walk the rows.
    Keys({KeyCode::H});
    Wait(0.5);
    Keys({KeyCode::Alpha2});
    EXPECT_TRUE(Focus().ring->gameObject().activeSelf());
    EXPECT_EQ(gm().GameState(), State::UseBoosterRemove);
    Keys({KeyCode::Left, KeyCode::Up, KeyCode::Down, KeyCode::Enter});
    Frames(2);
    EXPECT_FALSE(Focus().ring->gameObject().activeSelf()) << "the ring goes with the booster";
    Keys({KeyCode::Right, KeyCode::Left});
    EXPECT_FALSE(Focus().ring->gameObject().activeSelf()) << "nothing to pick while it strikes";
    Wait(2);
    EXPECT_EQ(Column(0), std::vector<int>{3});
    EXPECT_EQ(Column(2), std::vector<int>{5});
    EXPECT_EQ(gm().GameState(), State::Playing);
    EXPECT_FALSE(Focus().ring->gameObject().activeSelf()) << "the ring goes with the pick";

    // The spanner: two picks, the ring moving between them.
    Keys({KeyCode::S});
    Wait(0.5);
    Keys({KeyCode::Alpha1, KeyCode::Space});
    EXPECT_EQ(gm().GameState(), State::UseBoosterSwap01);
    Keys({KeyCode::Right});
    EXPECT_EQ(gm().GameState(), State::UseBoosterSwap01);
    Keys({KeyCode::Enter});
    EXPECT_EQ(gm().GameState(), State::UseBoosterSwap02);
    Wait(5);  // the tool flies, strikes and the two change places
    EXPECT_EQ(Column(0), std::vector<int>{5});
    EXPECT_EQ(Column(2), std::vector<int>{3});
}

TEST_F(GameKeysTest, FocusRingWalksThePauseMenuAndEnterPressesItsButton) {
    StartPlaying();
    Keys({KeyCode::P});
    Wait(0.5);
    ASSERT_EQ(Screen(), ScreenName::PAUSE);
    // Opened by a key: the ring is up at once, on the way back rather than the restart.
    ASSERT_TRUE(Focus().Visible());
    ASSERT_NE(Focus().Focused(), nullptr);
    EXPECT_EQ(Focus().Focused()->gameObject().name, "OnPauseClicked");
    ASSERT_TRUE(Focus().ring->gameObject().activeSelf());

    // Down moves to a button lower on the screen; the ring goes round it.
    const engine::Button* first = Focus().Focused();
    Keys({KeyCode::Down});
    const engine::Button* below = Focus().Focused();
    ASSERT_NE(below, first);
    const engine::Rect a = first->GetComponent<engine::RectTransform>()->GetScreenRect();
    const engine::Rect b = below->GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_GT(b.Center().y, a.Center().y);
    Frames(1);
    const engine::Rect ring = Focus().ring->GetComponent<engine::RectTransform>()->GetScreenRect();
    EXPECT_LT(ring.x, b.x);
    EXPECT_LT(ring.y, b.y);
    EXPECT_GT(ring.x + ring.w, b.x + b.w);
    EXPECT_GT(ring.y + ring.h, b.y + b.h);

    // Tab walks the reading order to the sound switch; Enter presses it.
    for (int i = 0; i < 30 && Focus().Focused()->gameObject().name != "OnSoundButtonClicked"; ++i)
        Keys({KeyCode::Tab});
    ASSERT_EQ(Focus().Focused()->gameObject().name, "OnSoundButtonClicked");
    const bool muted = GameData::GetIsMute();
    Keys({KeyCode::Enter});
    EXPECT_EQ(GameData::GetIsMute(), !muted);

    // A screen without a choice of its own starts on its first button below the bar.
    for (int i = 0; i < 30 && Focus().Focused()->gameObject().name != "OnRulesClicked"; ++i)
        Keys({KeyCode::Tab});
    Keys({KeyCode::Enter});
    Wait(0.6);
    ASSERT_EQ(Screen(), ScreenName::RULES);
    ASSERT_NE(Focus().Focused(), nullptr);
    EXPECT_EQ(Focus().Focused()->gameObject().name, "OnOkClicked");
    Keys({KeyCode::Enter});
    Wait(0.6);
    ASSERT_EQ(Screen(), ScreenName::PAUSE);

    // A touch hides the ring; the next key brings it back where it was.
    eng->input.QueuePointer(engine::PointerPhase::Down, {5, 1900});
    Frames(1);
    eng->input.QueuePointer(engine::PointerPhase::Up, {5, 1900});
    Frames(1);
    EXPECT_FALSE(Focus().Visible());
    EXPECT_FALSE(Focus().ring->gameObject().activeSelf());
    Keys({KeyCode::Left});
    EXPECT_TRUE(Focus().ring->gameObject().activeSelf());

    // Back on the board the ring goes and the arrows aim again.
    Keys({KeyCode::Escape});
    Wait(0.5);
    ASSERT_EQ(Screen(), ScreenName::GAME);
    EXPECT_FALSE(Focus().ring->gameObject().activeSelf());
    Keys({KeyCode::Right});
    EXPECT_EQ(gm().CurrentPointerOn(), 0);
}

TEST_F(GameKeysTest, TabTakesTheRingOntoTheBarAndPastItsLastButtonBackToTheBoard) {
    StartPlaying();
    Keys({KeyCode::Alpha2, KeyCode::Tab});
    EXPECT_TRUE(Focus().Visible());
    EXPECT_FALSE(gm().TouchHeld());
    const engine::Button* first = Focus().Focused();
    ASSERT_NE(first, nullptr);
    Keys({KeyCode::Right});
    EXPECT_NE(Focus().Focused(), first);
    EXPECT_EQ(gm().CurrentPointerOn(), -1);  // the arrow moved the ring, not the aim
    for (int i = 0; i < 30 && Focus().Visible(); ++i)
        Keys({KeyCode::Tab});
    EXPECT_FALSE(Focus().Visible());
    Keys({KeyCode::Left});
    EXPECT_EQ(gm().CurrentPointerOn(), 0);
}

// A screen that comes up while keys are in use (the end of a run) shows the ring on its main
// action; the key pressed as it arrives only shows the ring, the next one presses.
TEST_F(GameKeysTest, TheRingStartsOnTheMainActionAndTheArrivingKeyPressesNothing) {
    struct Case {
        const char* screen;
        const char* first;
        const char* pressed;  // the screen the main action asks for; null: it stays
    };
    const Case cases[] = {
        {ScreenName::CONTINUE, "OnPlayOnClicked", nullptr},  // no video: it says so and stays
        {ScreenName::END, "OnReplayClicked", ScreenName::GAME},
        {ScreenName::PAUSE, "OnPauseClicked", ScreenName::GAME},
    };
    StartPlaying();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Keys({KeyCode::Alpha2});  // the keys are in use
        StateManager& sm = *StateManager::instance();
        sm.LoadNextState(c.screen);
        while (sm.IsBusy())
            Frames(1);
        const size_t requests = sm.RequestedStates().size();
        Keys({KeyCode::Space});
        ASSERT_NE(Focus().Focused(), nullptr);
        EXPECT_EQ(Focus().Focused()->gameObject().name, c.first);
        EXPECT_EQ(sm.RequestedStates().size(), requests) << "the arriving key pressed nothing";
        Keys({KeyCode::Space});
        Wait(0.6);
        if (c.pressed == nullptr) {
            auto* offer = dynamic_cast<StateContinue*>(sm.FindStateByName(c.screen));
            ASSERT_NE(offer, nullptr);
            EXPECT_EQ(offer->message->Text(), PlayerMessages::VIDEO_NOT_AVAILABLE);
        } else {
            ASSERT_GT(sm.RequestedStates().size(), requests);
            EXPECT_EQ(sm.RequestedStates().back(), c.pressed);
        }
        if (Screen() != ScreenName::GAME) {
            sm.LoadNextState(ScreenName::GAME);
            Wait(0.6);
        }
        gm().Restart();
        StartPlaying();
    }
}

// The game-over screen's rows: the shares, PLAY AGAIN, and the three round buttons.
TEST_F(GameKeysTest, UpAndDownVisitEveryRowInScreenOrder) {
    StartPlaying();
    Keys({KeyCode::Alpha2});
    StateManager::instance()->LoadNextState(ScreenName::END);
    Wait(1.5);
    auto focusOn = [this](const char* name) {
        for (int i = 0;
             i < 30 && Focus().Focused() != nullptr && Focus().Focused()->gameObject().name != name;
             ++i)
            Keys({KeyCode::Tab});
        ASSERT_NE(Focus().Focused(), nullptr);
        ASSERT_EQ(Focus().Focused()->gameObject().name, name);
    };
    const std::pair<const char*, std::pair<KeyCode, const char*>> steps[] = {
        {"ShareFacebook", {KeyCode::Down, "OnReplayClicked"}},
        {"ShareTwitter", {KeyCode::Down, "OnReplayClicked"}},
        {"OnMailClick", {KeyCode::Up, "OnReplayClicked"}},
        {"OnLeaderBoardClicked", {KeyCode::Up, "OnReplayClicked"}},
        {"OnReplayClicked", {KeyCode::Up, "ShareFacebook"}},
    };
    for (const auto& [from, step] : steps) {
        SCOPED_TRACE(from);
        focusOn(from);
        Keys({step.first});
        ASSERT_NE(Focus().Focused(), nullptr);
        EXPECT_EQ(Focus().Focused()->gameObject().name, step.second);
    }
}

TEST_F(GameKeysTest, TheRingReadsOnEverySkin) {
    for (const SkinProperty& skin : skins) {
        SCOPED_TRACE(skin.ID);
        EXPECT_GE(Contrast(skin.gBScoreText, skin.bgColor), 3.0);
    }
}

}  // namespace
