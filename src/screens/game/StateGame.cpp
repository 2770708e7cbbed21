/*
 * Controls the tap-to-play sign and decides when touches reach the board. ShowTapToPlay fades the
 * sign in; from there OnTapToPlay plays the start animation and sets the game to Playing, or
 * HideTapToPlay fades it out without starting play. Either way the closing callback deactivates
 * the sign and opens the touch panel. The fades run on unscaled time and their callbacks use this
 * object, so it has to outlive them.
 */
#include "screens/game/StateGame.h"

#include "board/BoardTiming.h"
#include "data/Wallet.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "game/GameManager.h"
#include "presentation/BoosterAnimHelper.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/gamebar/GameBarController.h"
#include "services/AudioSystem.h"

namespace blendrix {

// Every tween of this screen runs on real time, through the board's pauses.
void StateGame::OnEnter(bool isAnim) {
    if (auto* bar = GameBarController::instance(); bar && bar->txtDiamondValue)
        bar->txtDiamondValue->text = std::to_string(Wallet::Balance());
    GameState::OnEnter(isAnim);
    // OnChooseModeClicked leaves the time scale at 0, and coming back through here sets the game
    // moving again.
    engine::Time::SetTimeScale(1);
    ActiveTouch();
}

void StateGame::OnExit(bool isAnim) {
    GameState::OnExit(isAnim);
    DisableTouch();
}

// Repeating the current state does nothing. The new state is stored even when there is no bar, and
// states other than the two below leave the pause sprite as it was.
void StateGame::SetState(StateGameState state) {
    if (state == gState)
        return;
    gState = state;
    auto* bar = GameBarController::instance();
    if (bar == nullptr)
        return;
    if (state == StateGameState::StartFrom) {
        bar->UpdatePauseSprite(true);
    } else if (state == StateGameState::TapToPLay) {
        bar->UpdatePauseSprite(false);
    }
}

void StateGame::ShowTapToPlay() {
    // Set before the widget check, so the bar's sprite changes even if the sign is not wired.
    SetState(StateGameState::TapToPLay);
    if (!partTapToPlay || !imgBG)
        return;
    partTapToPlay->gameObject().SetActive(true);
    imgBG->gameObject().SetActive(true);
    // A fade-out from HideTapToPlay may still be running and would pull the alpha the other way.
    engine::KillTweensOf(imgBG);
    engine::DOFade(*imgBG, 0.7f, 0.3f).SetUpdate(true);
    engine::KillTweensOf(partTapToPlay);
    engine::DOFade(*partTapToPlay, 1, 0.3f).SetUpdate(true);
    // The tap fades the ring and the dot themselves rather than their group, so both need their
    // own alpha back.
    ExtensionMethods::SetAlpha(imgTapToPlayFG, 1);
    ExtensionMethods::SetAlpha(imgTapToPlayBG, 1);
    // The tap grows the ring and never shrinks it back: each showing starts at rest.
    if (imgTapToPlayBG) {
        engine::KillTweensOf(&imgTapToPlayBG->transform());
        imgTapToPlayBG->transform().localScale = {1, 1, 1};
    }
}

void StateGame::OnTapToPlay() {
    // Closed before the animation starts, so a second tap cannot set it off again.
    DisableTouch();
    if (!partTapToPlay || !imgBG || !imgTapToPlayBG || !imgTapToPlayFG)
        return;
    engine::KillTweensOf(imgBG);
    engine::DOFade(*imgBG, 0, 0.3f).SetUpdate(true);
    engine::DOScale(imgTapToPlayBG->transform(), 3.0f, BoardTiming::TAP_TO_PLAY).SetUpdate(true);
    AudioSystem::playEffect(SoundName::TAP_TO_PLAY);
    // This fade carries the completion for the whole start, as ring growth, ring fade and dot fade
    // share one duration. Play begins only when it ends, and touch opens last, after the game is
    // in Playing.
    engine::DOFade(*imgTapToPlayBG, 0, BoardTiming::TAP_TO_PLAY).SetUpdate(true).OnComplete([this] {
        BoosterAnimHelper::Show(true);
        if (auto* gm = GameManager::instance())
            gm->SetState(State::Playing);
        partTapToPlay->gameObject().SetActive(false);
        imgBG->gameObject().SetActive(false);
        ActiveTouch();
    });
    engine::DOFade(*imgTapToPlayFG, 0, BoardTiming::TAP_TO_PLAY).SetUpdate(true);
}

void StateGame::HideTapToPlay() {
    if (gState != StateGameState::None)
        gState = StateGameState::None;
    if (!partTapToPlay || !imgBG)
        return;
    engine::KillTweensOf(imgBG);
    engine::KillTweensOf(partTapToPlay);
    engine::DOFade(*imgBG, 0, 0.3f).SetUpdate(true);
    // The group and the dim layer both take 0.3 seconds, so one callback can switch off the two of
    // them.
    engine::DOFade(*partTapToPlay, 0, 0.3f).SetUpdate(true).OnComplete([this] {
        imgBG->gameObject().SetActive(false);
        partTapToPlay->gameObject().SetActive(false);
        ActiveTouch();
    });
}

void StateGame::DisableTouch() {
    if (panelTouch)
        panelTouch->raycastTarget = false;
}

void StateGame::ActiveTouch() {
    if (panelTouch)
        panelTouch->raycastTarget = true;
}

bool StateGame::TouchActive() const {
    // Without a panel the answer is false, since no touch could arrive.
    return panelTouch && panelTouch->raycastTarget;
}

void StateGame::OnChooseModeClicked() {
    // Freezes scaled time before the mode chooser is requested, so the run does not go on behind
    // it.
    engine::Time::SetTimeScale(0);
    if (auto* sm = StateManager::instance())
        sm->LoadNextState(ScreenName::CHOOSE_MODE);
}

void StateGame::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    // Colours may change while the sign is fading, so the alpha is left to the tweens instead of
    // being overwritten by a plain assignment.
    ExtensionMethods::SetColorWithOutAlpha(imgTapToPlayBG, skin.gTapPlayBG);
    ExtensionMethods::SetColorWithOutAlpha(imgTapToPlayFG, skin.gTapPlayFG);
    // The veil is the skin's own background, so the sign's ink reads on light skins too.
    ExtensionMethods::SetColorWithOutAlpha(imgBG, skin.bgColor);
    ExtensionMethods::SetColorWithOutAlpha(txtTapToPlay, skin.gTapPlayFG);
}

}  // namespace blendrix
