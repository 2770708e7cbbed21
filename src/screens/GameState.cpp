/*
 * Gives every screen its shared behaviour: entering and exiting flip isShowing and play the
 * matching animation, and an interstitial can be shown once after isPrepareToShowInter is set. The
 * flag changes even on a screen without an animator, so the state manager can still tell which
 * screens are showing.
 */
#include "screens/GameState.h"
#include "game/GameManager.h"

#include "ads/AdsManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "screens/StateManager.h"
#include "screens/gamebar/GameBarController.h"
#include "ui/ScreenAnimator.h"

namespace blendrix {

void GameState::Awake() {
    if (anim == nullptr)
        anim = GetComponent<ScreenAnimator>();
    if (canvas == nullptr)
        canvas = GetComponent<engine::Canvas>();
}

void GameState::BackThroughBar() {
    if (auto* bar = GameBarController::instance())
        bar->OnPauseClicked();
}

const std::string& GameState::Name() const {
    return gameObject().name;
}

void GameState::OnEnter(bool isAnim) {
    isShowing = true;
    if (anim == nullptr)
        return;
    if (isAnim) {
        anim->PlayIn();
    } else {
        anim->ShowNow();
    }
}

void GameState::OnExit(bool isAnim) {
    // Only the flag and the animation change here; the object itself stays active.
    isShowing = false;
    if (isAnim && anim != nullptr)
        anim->PlayOut();
}

void GameState::ShowInter() {
    ShowInterThen(false);
}
void GameState::ShowInterToGame() {
    ShowInterThen(true);
}

void GameState::ShowInterThen(bool resumeBoard) {
    if (!isPrepareToShowInter)
        return;
    // Cleared before the request, so a second call asks for no second ad until the flag is set
    // again.
    isPrepareToShowInter = false;
    if (auto* ads = AdsManager::instance()) {
        // The result flag is not looked at: the ad clock restarts either way.
        ads->ShowInterstitial(
            [resumeBoard](bool) {
                if (resumeBoard)
                    engine::Time::SetTimeScale(1);
                if (auto* gm = GameManager::instance())
                    gm->ResetAdBreakTime();
            },
            "changeState");
    }
}

}  // namespace blendrix
