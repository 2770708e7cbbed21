/*
 * Waits for its own opening switch to end, then requests the game screen.
 */
#include "screens/ReturnToGameScreen.h"

#include "engine/GameObject.h"
#include "framework/ScreenName.h"
#include "screens/StateManager.h"

namespace blendrix {

void ReturnToGameScreen::OnEnter(bool isAnim) {
    GameState::OnEnter(isAnim);
    if (gameObject().activeInHierarchy())
        StartRoutine(C_Return());
}

engine::Routine ReturnToGameScreen::C_Return() {
    // LoadNextState drops requests during a switch, so the wait must outlast SWITCH_SECONDS; 0.05
    // is the margin.
    co_await engine::WaitForSecondsRealtime(StateManager::SWITCH_SECONDS + 0.05f);
    if (auto* sm = StateManager::instance())
        sm->LoadNextState(ScreenName::GAME);
}

}  // namespace blendrix
