/*
 * Forwards requests to the state manager, the play field, the top bar, the loading overlay and the
 * diamond shop, keeping no state of its own here. The targets are looked up again on each call
 * rather than cached, so a call made before one exists, or after it is gone, does no harm.
 * Commands are then dropped silently, and queries give an empty name or false.
 */
#include "screens/GameScreens.h"

#include "screens/StateManager.h"
#include "screens/game/StateGame.h"
#include "screens/gamebar/GameBarController.h"
#include "screens/loading/LoadingOverlay.h"
#include "screens/shopdiamond/StateShopDiamond.h"

namespace blendrix {

namespace {
// Folds two cases into one null, no state manager and a manager without a stateGame, so callers
// need a single test.
StateGame* PlayField() {
    StateManager* sm = StateManager::instance();
    return sm != nullptr ? sm->stateGame : nullptr;
}
}  // namespace

void GameScreens::LoadNextState(const std::string& name) {
    if (auto* sm = StateManager::instance())
        sm->LoadNextState(name);
}
std::string GameScreens::CurrentStateName() const {
    const StateManager* sm = StateManager::instance();
    return sm != nullptr ? sm->CurrentStateName() : std::string();
}
// False also covers a missing state manager; the caller cannot tell the two apart.
bool GameScreens::IsInGame() const {
    const StateManager* sm = StateManager::instance();
    return sm != nullptr && sm->isInGame;
}
void GameScreens::EnableShield() {
    if (auto* sm = StateManager::instance())
        sm->EnableShield();
}
void GameScreens::ShowAdBreak() {
    if (auto* sm = StateManager::instance())
        sm->ShowAdBreak();
}
void GameScreens::OpenDiamondShopShort() {
    // A static call, so there is no instance to look up or test here.
    StateShopDiamond::OpenForShortfall();
}
void GameScreens::ShowLoading(const std::string& text) {
    if (auto* overlay = LoadingOverlay::instance())
        overlay->Show(text);
}
void GameScreens::InstantHideLoading() {
    if (auto* overlay = LoadingOverlay::instance())
        overlay->InstantHide();
}

void GameScreens::ShowTapToPlay() {
    if (StateGame* field = PlayField())
        field->ShowTapToPlay();
}
void GameScreens::HideTapToPlay() {
    if (StateGame* field = PlayField())
        field->HideTapToPlay();
}
void GameScreens::OnTapToPlay() {
    if (StateGame* field = PlayField())
        field->OnTapToPlay();
}
void GameScreens::DisableTouch() {
    if (StateGame* field = PlayField())
        field->DisableTouch();
}

void GameScreens::CheckVisibleHighScore() {
    if (auto* bar = GameBarController::instance())
        bar->CheckVisibleHighScore();
}
void GameScreens::HideCrownScore() {
    if (auto* bar = GameBarController::instance())
        bar->HideCrownScore();
}
// Reaches the bar alone; no screen or state is changed from here.
void GameScreens::OnReplay() {
    if (auto* bar = GameBarController::instance())
        bar->OnReplay();
}
void GameScreens::OnPause() {
    if (auto* bar = GameBarController::instance())
        bar->OnPause();
}
void GameScreens::ShowPauseRedCircle() {
    if (auto* bar = GameBarController::instance())
        bar->ShowPauseRedCircle();
}
// The flag is passed on untouched, so telling a restored run from a fresh one is left to the bar.
void GameScreens::OnBeatTheBest(bool isRestore) {
    if (auto* bar = GameBarController::instance())
        bar->OnBeatTheBest(isRestore);
}
void GameScreens::FinishTutorial() {
    if (auto* bar = GameBarController::instance())
        bar->FinishTutorial();
}

}  // namespace blendrix
