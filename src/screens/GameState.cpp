#include "screens/GameState.h"

#include "ads/AdsManager.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "screens/ScreenAnimator.h"
#include "screens/StateManager.h"

namespace blendrix {

void GameState::Awake() {
    if (anim == nullptr)
        anim = GetComponent<ScreenAnimator>();
    if (canvas == nullptr)
        canvas = GetComponent<engine::Canvas>();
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
    isShowing = false;
    if (isAnim && anim != nullptr)
        anim->PlayOut();
}

void GameState::ShowInter() {
    if (!isPrepareToShowInter)
        return;
    isPrepareToShowInter = false;
    if (auto* ads = AdsManager::instance()) {
        ads->ShowInterstitial(
            [](bool) {
                if (auto* sm = StateManager::instance())
                    sm->ResetAdBreakTime();
            },
            "changeState");
    }
}

void GameState::ShowInterToGame() {
    if (!isPrepareToShowInter)
        return;
    isPrepareToShowInter = false;
    if (auto* ads = AdsManager::instance()) {
        ads->ShowInterstitial(
            [](bool) {
                engine::Time::SetTimeScale(1);
                if (auto* sm = StateManager::instance())
                    sm->ResetAdBreakTime();
            },
            "changeState");
    }
}

}  // namespace blendrix
