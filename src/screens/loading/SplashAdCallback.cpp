/*
 * Counts a session when the player returns to the game and, if an interstitial is ready, shows it
 * after a short loading panel. DidEnterForeground decides, DelayShowInters waits and swaps the
 * panel for the ad, and AfterShowSplashAd sets the board running again. On the play field the time
 * scale is 0 from the moment the panel shows until the ad reports back.
 */
#include "screens/loading/SplashAdCallback.h"

#include "ads/AdsManager.h"
#include "data/GameData.h"
#include "engine/Time.h"
#include "framework/ScreenName.h"
#include "game/GameManager.h"
#include "screens/StateManager.h"
#include "screens/loading/LoadingOverlay.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/GameEventLog.h"

namespace blendrix {

void SplashAdCallback::DidEnterForeground() {
    // A reference, so the write below changes the flag held by GameEventLog.
    bool& sessionFlag = GameEventLog::sessionFlag();
    if (!sessionFlag) {
        sessionFlag = true;  // back from something the game opened
        return;
    }
    GameData::IncreaseSession();
    GameManager* gm = GameManager::instance();
    if (gm != nullptr && gm->IsStarted())
        GameEventLog::LogCanShowSplashAd();
    AdsManager* ads = AdsManager::instance();
    if (!FirebaseRemoteConfigMgr::canShowSplashAd() || ads == nullptr ||
        !ads->IsInterstitialAvailabie())
        return;
    if (LoadingOverlay* overlay = LoadingOverlay::instance())
        overlay->Show(LOADING_TEXT);
    StartRoutine(DelayShowInters());
}

engine::Routine SplashAdCallback::DelayShowInters() {
    // Together the waits give the panel 0.75 s. They run on real time because the panel may have
    // stopped game time.
    co_await engine::WaitForSecondsRealtime(0.05f);
    co_await engine::WaitForSecondsRealtime(0.7f);
    if (LoadingOverlay* overlay = LoadingOverlay::instance())
        overlay->InstantHide();
    // The ad covers the board: a Time run must not sink behind it. Its end runs it again.
    StateManager* sm = StateManager::instance();
    // Must come after InstantHide, which sets the scale to 1 on the play field.
    if (sm != nullptr && sm->CurrentStateName() == ScreenName::GAME)
        engine::Time::SetTimeScale(0);
    if (AdsManager* ads = AdsManager::instance())
        ads->ShowInterstitial([](bool) { AfterShowSplashAd(); }, "adBreak");
}

void SplashAdCallback::AfterShowSplashAd() {
    if (GameManager* gm = GameManager::instance())
        gm->ResetAdBreakTime();
    StateManager* sm = StateManager::instance();
    if (sm != nullptr && sm->CurrentStateName() == ScreenName::GAME)
        engine::Time::SetTimeScale(1);
}

}  // namespace blendrix
