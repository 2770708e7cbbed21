#include "screens/StateManager.h"

#include "game/GameManager.h"
#include "screens/StateGame.h"

namespace blendrix {

void StateManager::LoadNextState(const std::string& name, bool /*replace*/) {
    requested.push_back(name);
}

std::string StateManager::CurrentStateName() const {
    return "Game";
}

void StateManager::UpdateTheme() {
    if (stateGame)
        stateGame->UpdateTheme();
    if (auto* gm = GameManager::instance())
        gm->UpdateTheme();
}

}  // namespace blendrix
