/*
 * Lets the player pick a mode and paints both buttons to show which one is current. A click goes
 * through Choose, which changes the manager's mode only if it differs, repaints, and then requests
 * the game screen. Entering, choosing and theme changes all repaint through ShowCurrentMode, so
 * the marks follow the manager's mode and no copy of it is kept here.
 */
#include "screens/choosemode/StateChooseMode.h"

#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "game/GameManager.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"

namespace blendrix {

void StateChooseMode::OnEnter(bool isAnim) {
    // Painted before the enter animation starts, so the screen opens with the right mode marked.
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
    // Picking the mode already in use skips the switch and just goes back to the game screen.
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
    // Without a manager, Classic is marked as the current mode.
    const bool classic = gm == nullptr || gm->Mode() == Gamemode::Classic;
    if (txtClassicCheck != nullptr)
        txtClassicCheck->gameObject().SetActive(classic);
    if (txtTimeCheck != nullptr)
        txtTimeCheck->gameObject().SetActive(!classic);
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    struct Mode {
        engine::UIImage* fill;
        engine::UILabel* caption;
        engine::UILabel* check;
        engine::UILabel* info;
        engine::Color button, text;
        bool current;
    };
    const Mode modes[] = {
        {imgClassicBtn, txtClassic, txtClassicCheck, txtClassicInfo, skin.cMClassicBtn,
         skin.cMClassicText, classic},
        {imgTimeBtn, txtTime, txtTimeCheck, txtTimeInfo, skin.cMTimeBtn, skin.cMTimeText, !classic},
    };
    for (const Mode& m : modes) {
        // The current mode gets its full button colour; the other is mixed from the background
        // towards its own, where 0 would be pure background and 1 the full colour.
        const engine::Color fill =
            m.current ? m.button
                      : engine::mathf::LerpUnclamped(skin.bgColor, m.button, OTHER_MODE_MIX);
        if (m.fill != nullptr)
            m.fill->color = fill.WithAlpha(1);
        // The mode's own text colour, or the bar's ink where it no longer reads on the mix.
        const engine::Color ink = ColorContrast::InkOn(fill, m.text, skin.gBScoreText);
        for (engine::UILabel* label : {m.caption, m.check}) {
            if (label != nullptr)
                label->color = ink.WithAlpha(1);
        }
        if (m.info != nullptr) {
            // The other mode's info line is dimmed, with its opacity worked out against the screen
            // background rather than the button's fill.
            const float alpha = m.current ? 1
                                          : ColorContrast::ReadableAlpha(
                                                skin.gBScoreText, skin.bgColor, OTHER_MODE_MIX);
            m.info->color = skin.gBScoreText.WithAlpha(alpha);
        }
    }
}

void StateChooseMode::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    ExtensionMethods::SetColorWithOutAlpha(imgTransparentBg, skin.bgColor);
    ExtensionMethods::SetColorWithOutAlpha(txtTitle, skin.gBScoreText);
    // The button colours also come from the skin, so they are repainted with it.
    ShowCurrentMode();
}

}  // namespace blendrix
