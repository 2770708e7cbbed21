/*
 * Switches screens in a routine: the shield goes up, the old screen exits, the new one enters, and
 * after the wait currentGameState moves on and the shield drops. A request made while isBusy is
 * set is recorded and then dropped. Start has to find the default screen before the default
 * routine runs, because that routine enters whatever currentGameState points to. Screens are found
 * by their object's name in states, and the count stamped on them at each switch tells which was
 * opened later.
 */
#include "screens/StateManager.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/UIImage.h"
#include "framework/ScreenName.h"
#include "game/GameManager.h"
#include "presentation/SkinManager.h"
#include "screens/GameState.h"
#include "screens/ad/AdOverlay.h"
#include "screens/game/StateGame.h"
#include "screens/gamebar/GameBarController.h"
#include "screens/leaderboard/LeaderboardView.h"
#include "screens/policy/PolicyController.h"

namespace blendrix {

void StateManager::Start() {
    currentGameState = FindStateByName(defaultGameStateName);
    LoadDefaultState(defaultGameStateName);
    UpdateTheme();
    DisableShield();
}

void StateManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) {
        // One press goes to a single handler, so closing an overlay does not also trigger the
        // screen below it.
        if (adOverlay != nullptr && adOverlay->IsShowing())
            adOverlay->OnAdCloseClicked();
        else if (policy != nullptr && policy->IsOpen())
            policy->HidePolicy();
        else if (leaderboardView != nullptr && leaderboardView->IsOpen())
            leaderboardView->OnKeyBack();
        else if (currentGameState != nullptr)
            currentGameState->OnKeyBack();
    }
}

GameState* StateManager::FindStateByName(const std::string& name) const {
    for (GameState* s : states) {
        if (s != nullptr && s->gameObject().name == name)
            return s;
    }
    return nullptr;
}

std::string StateManager::CurrentStateName() const {
    return currentGameState != nullptr ? currentGameState->gameObject().name : std::string();
}

void StateManager::LoadNextState(const std::string& name, bool replace) {
    requested.push_back(name);
    if (isBusy)
        return;  // dropped, not queued
    if (CurrentStateName() == name) {
        engine::Log::Error(name);
        return;
    }
    if (FindStateByName(name) == nullptr) {
        engine::Log::Warning("No screen named \"" + name + "\"; staying on " + CurrentStateName());
        return;
    }
    StartRoutine(C_Switch(name, replace));
}

// The name is taken by value because a reference could dangle once the routine suspends.
engine::Routine StateManager::C_Switch(std::string name, bool replace) {
    isBusy = true;
    // Changes at the start of the switch, while currentGameState still points to the old screen.
    isInGame = name == ScreenName::GAME;
    EnableShield();
    GameState* previous = currentGameState;
    // Not null here: LoadNextState has already looked the name up and turned unknown ones away.
    GameState* next = FindStateByName(name);
    const std::string previousName = previous ? previous->gameObject().name : std::string();
    if (gameBarController)
        gameBarController->OnChangeState(previousName, name);
    // Back on the board from a menu opened over others: those close too (the skin list's
    // own way out included, so a pause menu under it is not left marked as showing).
    if ((previousName == ScreenName::CHOOSE_MODE || previousName == ScreenName::SHOP_DIAMOND ||
         previousName == ScreenName::CHOOSE_SKIN) &&
        name == ScreenName::GAME) {
        // They may still be showing under the overlay.
        for (const char* under : {ScreenName::PAUSE, ScreenName::CHOOSE_SKIN}) {
            if (GameState* s = FindStateByName(under))
                s->OnExit(true);
        }
    }
    if (name != ScreenName::GAME && stateGame)
        stateGame->DisableTouch();
    // With replace false the previous screen keeps showing, and the new one opens over it.
    if (replace && previous)
        previous->OnExit(true);
    next->gameObject().SetActive(true);
    // The first switch stamps 1. The default screen, entered by C_Default, keeps 0 until a switch
    // returns to it, so it ranks below whatever is opened later.
    next->enteredAt = ++entries;
    next->OnEnter(true);
    // Real time, because a screen may stop game time as it enters (the ad break does), and a
    // scaled wait would then never end.
    co_await engine::WaitForSecondsRealtime(SWITCH_SECONDS);
    isBusy = false;
    DisableShield();
    // Until this line the back key and CurrentStateName still refer to the old screen.
    currentGameState = next;
}

void StateManager::LoadDefaultState(const std::string& name) {
    if (isBusy)
        return;
    for (GameState* s : states) {
        if (s && s->gameObject().name != name)
            s->gameObject().SetActive(false);
    }
    StartRoutine(C_Default());
}

engine::Routine StateManager::C_Default() {
    isBusy = true;
    if (currentGameState)
        currentGameState->gameObject().SetActive(true);
    isInGame = true;
    // A high score of 100 does not bring up the rating screen; 101 does if the game is unrated and
    // the random draw is above 0.5.
    if (GameData::GetHighScore() >= 101 && !GameData::isRated() && engine::Random::value() > 0.5f) {
        // Lowered first, or LoadNextState would drop the request as made during a switch.
        isBusy = false;
        if (stateGame)
            stateGame->DisableTouch();
        LoadNextState(ScreenName::RATE_US);
    } else if (currentGameState) {
        currentGameState->OnEnter(false);
    }
    co_await engine::WaitForSecondsRealtime(0.2f);
    isBusy = false;
}

void StateManager::EnableShield() {
    if (imgShield)
        imgShield->raycastTarget = true;
}

void StateManager::DisableShield() {
    if (imgShield)
        imgShield->raycastTarget = false;
}

void StateManager::DisableStatePause() {
    if (GameState* pause = FindStateByName(ScreenName::PAUSE))
        pause->gameObject().SetActive(false);
}

void StateManager::UpdateTheme() {
    for (GameState* s : states) {
        if (s)
            s->UpdateTheme();
    }
    if (gameBarController)
        gameBarController->UpdateTheme();
    if (auto* gm = GameManager::instance())
        gm->UpdateTheme();
    if (auto* cam = engine::Camera::main())
        cam->backgroundColor = SkinManager::CurrentSkinProperty().bgColor;
}

void StateManager::ShowAdBreak() {
    EnableShield();
    LoadNextState(ScreenName::AD_BREAK);
}

// Picks the latest entered of the showing screens, leaving out the current one. With Game at 0,
// Pause at 3 and the current screen at 4, the result is Pause.
GameState* StateManager::ScreenUnder() const {
    GameState* under = nullptr;
    for (GameState* s : states) {
        if (s != nullptr && s != currentGameState && s->isShowing &&
            (under == nullptr || s->enteredAt > under->enteredAt))
            under = s;
    }
    return under;
}

std::vector<std::string> StateManager::ShowingStates() const {
    std::vector<std::string> out;
    for (GameState* s : states) {
        if (s && s->isShowing)
            out.push_back(s->gameObject().name);
    }
    return out;
}

}  // namespace blendrix
