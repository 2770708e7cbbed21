#include "screens/choosemode/StateChooseMode.h"

#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "game/GameManager.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"

namespace blendrix {

void StateChooseMode::OnEnter(bool isAnim) {
    ShowCurrentMode();
    GameState::OnEnter(isAnim);
}

void StateChooseMode::OnClassicClicked() {
    Choose(Gamemode::Classic);
}

void StateChooseMode::OnTimeClicked() {
    Choose(Gamemode::Time);
}

void StateChooseMode::Choose(Gamemode mode) {
    if (GameManager* gm = GameManager::instance(); gm != nullptr && gm->Mode() != mode) {
        gm->SetMode(mode);
        gm->SwitchMode();
    }
    ShowCurrentMode();
    if (auto* sm = StateManager::instance())
        sm->LoadNextState(ScreenName::GAME);
}

void StateChooseMode::ShowCurrentMode() {
    const GameManager* gm = GameManager::instance();
    const bool classic = gm == nullptr || gm->Mode() == Gamemode::Classic;
    if (txtClassicCheck != nullptr)
        txtClassicCheck->gameObject().SetActive(classic);
    if (txtTimeCheck != nullptr)
        txtTimeCheck->gameObject().SetActive(!classic);
    const float classicAlpha = classic ? 1.0f : OTHER_MODE_ALPHA;
    const float timeAlpha = classic ? OTHER_MODE_ALPHA : 1.0f;
    ExtensionMethods::SetAlpha(imgClassicBtn, classicAlpha);
    ExtensionMethods::SetAlpha(txtClassic, classicAlpha);
    ExtensionMethods::SetAlpha(txtClassicInfo, classicAlpha);
    ExtensionMethods::SetAlpha(imgTimeBtn, timeAlpha);
    ExtensionMethods::SetAlpha(txtTime, timeAlpha);
    ExtensionMethods::SetAlpha(txtTimeInfo, timeAlpha);
}

void StateChooseMode::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    ExtensionMethods::SetColorWithOutAlpha(imgTransparentBg, skin.bgColor);
    ExtensionMethods::SetColorWithOutAlpha(imgClassicBtn, skin.cMClassicBtn);
    ExtensionMethods::SetColorWithOutAlpha(txtClassic, skin.cMClassicText);
    ExtensionMethods::SetColorWithOutAlpha(txtClassicCheck, skin.cMClassicText);
    ExtensionMethods::SetColorWithOutAlpha(imgTimeBtn, skin.cMTimeBtn);
    ExtensionMethods::SetColorWithOutAlpha(txtTime, skin.cMTimeText);
    ExtensionMethods::SetColorWithOutAlpha(txtTimeCheck, skin.cMTimeText);
    ExtensionMethods::SetColorWithOutAlpha(txtTitle, skin.gBScoreText);
    ExtensionMethods::SetColorWithOutAlpha(txtClassicInfo, skin.gBScoreText);
    ExtensionMethods::SetColorWithOutAlpha(txtTimeInfo, skin.gBScoreText);
}

}  // namespace blendrix
