/*
 * Runs the screen that asks for permission to send reminders, with game time stopped while the
 * player decides. Allowing plans the reminders, stores the choice and returns to play after a
 * short delay; declining returns at once and stores nothing. UpdateTheme recolours the widgets
 * from the current skin.
 */
#include "screens/noti/StateNoti.h"
#include "game/GameManager.h"

#include "data/GameData.h"
#include "engine/Time.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "presentation/Icons.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "services/NotificationManager.h"

namespace blendrix {

void StateNoti::OnEnter(bool isAnim) {
    engine::Time::SetTimeScale(0);
    GameState::OnEnter(isAnim);
}

void StateNoti::OnOKClicked() {
    NotificationManager::PlanedNoti();
    GameData::EnableNoti();
    StartRoutine(C_Allow());
}

engine::Routine StateNoti::C_Allow() {
    // Waits on real time, since OnEnter set the time scale to 0 and a wait in game time would not
    // end.
    co_await engine::WaitForSecondsRealtime(ALLOW_DELAY);
    // The ad break timer starts over on this path; OnCancelClicked leaves it as it is.
    if (GameManager* gm = GameManager::instance())
        gm->ResetAdBreakTime();
    if (StateManager* sm = StateManager::instance())
        sm->LoadNextState(ScreenName::GAME);
}

void StateNoti::OnCancelClicked() {
    if (StateManager* sm = StateManager::instance())
        sm->LoadNextState(ScreenName::GAME);
}

void StateNoti::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    ExtensionMethods::SetColorWithOutAlpha(imgTransparentBg, skin.bgColor);
    if (imgBg)
        imgBg->color = skin.bgColor;
    for (engine::UILabel* label : txts) {
        if (label)
            label->color = skin.rText;
    }
    // The badge takes the text colour and the bell the card colour, so the bell stands out against
    // its badge.
    if (imgIconBackground)
        imgIconBackground->color = skin.rText;
    if (imgAllow)
        imgAllow->color = skin.rButton;
    if (imgIcon)
        imgIcon->SetColor(skin.bgColor);
    if (imgPanelFrame)
        imgPanelFrame->color = skin.gBTopAndBot;
    for (engine::UILabel* hint : hintTexts)
        ExtensionMethods::SetColorWithOutAlpha(hint, skin.rText);
}

}  // namespace blendrix
