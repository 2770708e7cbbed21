/*
 * Keeps the built rules card in step with the game: the goal line follows the mode, the colours
 * and sample tiles follow the skin. Tiles are redrawn at each entry and, while the screen shows,
 * at each theme change. The OK button picks its target from whether the pause screen is showing.
 */
#include "screens/rules/StateRules.h"

#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "game/BlockUI.h"
#include "game/GameManager.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"

namespace blendrix {

void StateRules::OnEnter(bool isAnim) {
    if (txtGoal != nullptr) {
        const GameManager* gm = GameManager::instance();
        // Without a game manager the classic goal is shown.
        txtGoal->text = gm != nullptr && gm->Mode() == Gamemode::Time ? GOAL_TIME : GOAL_CLASSIC;
    }
    for (BlockUI* block : blockUIs) {
        if (block != nullptr)
            block->UpdateBlockUI();
    }
    GameState::OnEnter(isAnim);
}

void StateRules::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    ExtensionMethods::SetColorWithOutAlpha(imgTransparentBg, skin.bgColor);
    if (imgBg != nullptr)
        imgBg->color = skin.bgColor;
    if (imgPanelFrame != nullptr)
        imgPanelFrame->color = skin.gBTopAndBot;
    if (imgOk != nullptr)
        imgOk->color = skin.pPlay;
    for (engine::UIImage* cap : imgKeyCaps)
        cap->color = skin.gBModeAndPause;
    for (engine::UILabel* label : panelTexts)
        ExtensionMethods::SetColorWithOutAlpha(label, skin.gBScoreText);
    // The key names lie on the caps' fill, not on the panel, so they need an ink chosen for that
    // fill; one colour serves all caps because they share it.
    const engine::Color capInk =
        ColorContrast::InkOn(skin.gBModeAndPause, skin.gBScoreText, skin.bgColor);
    for (engine::UILabel* label : keyTexts)
        label->color = capInk;
    for (engine::UILabel* label : buttonTexts) {
        if (label != nullptr)
            label->color = skin.pIconAndText;
    }
    // A hidden screen can skip its tiles, since OnEnter redraws them before they are seen.
    for (BlockUI* block : blockUIs) {
        if (block != nullptr && isShowing)
            block->UpdateBlockUI();
    }
}

void StateRules::OnOkClicked() {
    StateManager* sm = StateManager::instance();
    if (sm == nullptr)
        return;
    // A pause state that exists but is not showing does not count; then, as when none is found,
    // the way leads to the game.
    const GameState* pause = sm->FindStateByName(ScreenName::PAUSE);
    sm->LoadNextState(pause != nullptr && pause->isShowing ? ScreenName::PAUSE : ScreenName::GAME);
}

}  // namespace blendrix
