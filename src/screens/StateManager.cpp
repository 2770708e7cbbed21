#include "screens/StateManager.h"

#include "engine/graphics/Camera.h"
#include "game/GameManager.h"
#include "presentation/SkinManager.h"
#include "screens/StateGame.h"

namespace blendrix {

void StateManager::Start() {
    UpdateTheme();
    if (stateGame)
        stateGame->OnEnter(false);
}

void StateManager::LoadNextState(const std::string& name, bool /*replace*/) {
    requested.push_back(name);
}

std::string StateManager::CurrentStateName() const {
    return "Game";
}

void StateManager::UpdateTheme() {
    if (auto* cam = engine::Camera::main())
        cam->backgroundColor = SkinManager::CurrentSkinProperty().bgColor;
    if (stateGame)
        stateGame->UpdateTheme();
    if (auto* gm = GameManager::instance())
        gm->UpdateTheme();
}

}  // namespace blendrix
