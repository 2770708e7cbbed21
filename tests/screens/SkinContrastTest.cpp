/*
 * Opens the game scene afresh for each skin, steers it through its screens and measures the
 * contrast of what is drawn at each stop. The stored skin choice feeds the scene build,
 * StateManager does the switching, and Check walks the resulting scene and compares the ratio of
 * each ink with MIN_CONTRAST. Each switch is followed by a second of waiting, so the walk sees a
 * screen that has come to rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameSceneBuilder.h"
#include "framework/ScreenName.h"
#include "presentation/SkinManager.h"
#include "screens/GameState.h"
#include "screens/StateManager.h"
#include "screens/leaderboard/LeaderboardView.h"
#include "screens/policy/PolicyController.h"
#include "support/GameFixture.h"
#include "support/InkWalk.h"

using namespace blendrix;

namespace {

constexpr double MIN_CONTRAST = 3.0;

// Every text and line of every screen, on every skin the game ships, reads at 3:1 or more
// against what is right behind it.
class SkinContrastTest : public GameFixture {
protected:
    void OpenWithSkin(const std::string& id) {
        // The choice, its unlock flag and the finished tutorial go into the store before the scene
        // is built, so the new scene starts from them.
        store.SetString("currentSkin", id);
        store.SetInt("unlockedSkin" + id, 1);
        store.SetInt("finishTutorial", 1);
        eng->SetScene(BuildGameScene(templates, tutorialHand.get(), skins));
        Frames(1);
    }
    StateManager& sm() { return *StateManager::instance(); }
    void Go(const std::string& name, bool replace = true) {
        sm().LoadNextState(name, replace);
        Wait(1);
    }
    // Checks what shows now; `moment` names it in a failure.
    // `moment` names it in a failure; `onBoard`: the board's own lines show too.
    void Check(const std::string& skin, const std::string& moment, bool onBoard = false) {
        const engine::Color board = SkinManager::CurrentSkinProperty().bgColor;
        std::vector<Ink> inks = WalkInks(eng->scene(), board);
        if (onBoard) {
            for (const Ink& ink : WalkWorldLines(eng->scene(), board))
                inks.push_back(ink);
        }
        // An empty walk would let the loop below pass without having measured anything.
        EXPECT_FALSE(inks.empty()) << skin << ", " << moment;
        for (const Ink& ink : inks) {
            EXPECT_GE(ink.ratio, MIN_CONTRAST)
                << skin << ", " << moment << ": " << ink.path << " (" << inkwalk::Hex(ink.ink)
                << " on " << inkwalk::Hex(ink.ground) << ")";
        }
    }
};

TEST_F(SkinContrastTest, EveryTextAndLineReadsOnEverySkin) {
    ASSERT_GE(skins.size(), 6u);
    for (const SkinProperty& skin : skins) {
        SCOPED_TRACE(skin.ID);
        OpenWithSkin(skin.ID);
        // Without this check a refused choice would measure some other skin and report it under
        // this name.
        ASSERT_EQ(SkinManager::CurrentSkinProperty().ID, skin.ID);
        Wait(1);
        Check(skin.ID, "the tap-to-play sign");
        StartPlaying();
        Check(skin.ID, "the board", true);
        // Every screen the manager knows, each from the board.
        for (const GameState* state : sm().states) {
            const std::string name = state->Name();
            if (name == ScreenName::GAME)
                continue;
            Go(name);
            Check(skin.ID, name);
            // Returning to the board gives the next screen in the list the same starting point.
            Go(ScreenName::GAME);
        }
        Go(ScreenName::PAUSE);
        for (const char* overlay : {ScreenName::SHOP_DIAMOND, ScreenName::CHOOSE_SKIN}) {
            // Passing false keeps the pause menu underneath, so the overlay is measured together
            // with what it lies over.
            Go(overlay, false);
            Check(skin.ID, std::string(overlay) + " over the pause menu");
            Go(ScreenName::PAUSE);
        }
        sm().leaderboardView->Show();
        Wait(1);
        Check(skin.ID, "the leaderboard");
        sm().leaderboardView->OnCloseClicked();
        Wait(1);
        PolicyController* policy = eng->scene().FindObjectOfType<PolicyController>(true);
        ASSERT_NE(policy, nullptr);
        policy->ShowPolicy();
        Wait(1);
        Check(skin.ID, "the privacy strip");
        policy->HidePolicy();
    }
}

}  // namespace
