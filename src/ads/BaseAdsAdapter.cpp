/*
 * Holds what ad adapters share: the change signals, the stored callbacks, the banner settings and
 * one coroutine per ad type that keeps asking for loads. StartAdsThread compares the wanted flags
 * with mAdsEnable and starts or stops loops to match, and a running loop reads those same flags to
 * know whether to go on. The loop works through the request, availability and load-state methods;
 * the versions here load nothing and report that nothing is ready.
 */
#include "ads/BaseAdsAdapter.h"

#include <string>

#include "ads/BaseAdapterConfig.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace blendrix {

const char* AdsTypeName(AdsType type) {
    switch (type) {
        case AdsType::Banner:
            return "Banner";
        case AdsType::Interstitial:
            return "Interstitial";
        case AdsType::RewardedVideo:
            return "RewardedVideo";
        // Falls through to the return below, which also serves a value outside the enum.
        case AdsType::NUM:
            break;
    }
    return "NUM";
}

namespace {
struct AdapterSignals {
    Multicast<> banner, interstitial, reward;
};
AdapterSignals& Signals() {
    return engine::Engine::Get().Globals<AdapterSignals>();
}
}  // namespace

Multicast<>& BaseAdsAdapter::InternalEventOnBannerAdsChanged() {
    return Signals().banner;
}
Multicast<>& BaseAdsAdapter::InternalEventOnInterstitialAdsChanged() {
    return Signals().interstitial;
}
Multicast<>& BaseAdsAdapter::InternalEventOnRewardAdsChanged() {
    return Signals().reward;
}

// The configs are ignored and mConfig is not set here. While mConfig is null, StartAdsThread
// returns without starting a loop.
void BaseAdsAdapter::Init(const std::vector<BaseAdapterConfig*>&) {
    mInited = true;
}

// Each slot of `status` belongs to the ad type with that number. Only differences are acted on, so
// passing three true values twice does not start a second set of loops.
void BaseAdsAdapter::StartAdsThread(const std::array<bool, 3>& status) {
    if (mConfig == nullptr)
        return;
    for (size_t i = 0; i < status.size(); ++i) {
        if (status[i] == mAdsEnable[i])
            continue;
        // Changed before the routine starts, so the flag is already true when the loop first tests
        // it.
        mAdsEnable[i] = status[i];
        if (status[i]) {
            mAdsThreadHolder[i] = StartRoutine(CRAutoRequestThread(static_cast<AdsType>(i)));
        } else if (mAdsThreadHolder[i]) {
            StopRoutine(mAdsThreadHolder[i]);
            mAdsThreadHolder[i] = {};
        }
    }
}

// The routine is looked up in the active scene, so the answer is false when there is no handle, no
// engine or no active scene.
bool BaseAdsAdapter::IsRequestLoopRunning(AdsType type) const {
    const engine::RoutineHandle h = mAdsThreadHolder[Index(type)];
    engine::Engine* eng = engine::Engine::TryGet();
    return h && eng != nullptr && eng->activeScene() != nullptr &&
           eng->activeScene()->routines().IsRunning(h);
}

void BaseAdsAdapter::SetBannerPosition(BannerPosition position) {
    mBannerPosition = position;
}
void BaseAdsAdapter::ShowAdsBanner() {
    mBannerVisibility = true;
}
void BaseAdsAdapter::HideAdsBanner() {
    mBannerVisibility = false;
}
// The callback is stored but not called. False tells the caller that nothing was shown, and
// AdsManager then answers its own caller.
bool BaseAdsAdapter::ShowAdsInterstitial(Callback callback) {
    mInterstitialEndCallback = std::move(callback);
    return false;
}
bool BaseAdsAdapter::ShowAdsReward(Callback callback) {
    // Callbacks left from an earlier video must not hear about this one. Those added through
    // AddRewardCallback afterwards join the new list.
    mVideoRewardCallback.Clear();
    mVideoRewardCallback.Add(std::move(callback));
    return false;
}
bool BaseAdsAdapter::IsInterstitialAvailable() const {
    return false;
}
BaseAdsAdapter::AdsLoadState BaseAdsAdapter::InterstitialLoadState() const {
    return AdsLoadState::Idle;
}
bool BaseAdsAdapter::IsRewardedVideoAvailable() const {
    return false;
}
BaseAdsAdapter::AdsLoadState BaseAdsAdapter::RewardedVideoLoadState() const {
    return AdsLoadState::Idle;
}
void BaseAdsAdapter::AdsRequestCallback(AdsType, bool) {}
void BaseAdsAdapter::RequestBannerAds() {}
void BaseAdsAdapter::RequestInterstitialAds() {}
void BaseAdsAdapter::RequestRewardAds() {}

void BaseAdsAdapter::AddRewardCallback(Callback callback) {
    mVideoRewardCallback.Add(std::move(callback));
}

// Each pass waits until a load is needed, asks for it, waits for the outcome and begins again.
// With the default first delay of 10 s, the three types make their first pass at 10, 12 and 14 s.
engine::Routine BaseAdsAdapter::CRAutoRequestThread(AdsType type) {
    // Banner first, the interstitial 2 s later, the video 2 s after that.
    co_await engine::WaitForSeconds(mConfig->AdsFirstDelayTime + 2.0f * static_cast<float>(type));
    // Tested once per pass; the inner waits do not look at it. Switching a type off therefore also
    // stops the routine itself.
    while (mAdsEnable[Index(type)]) {
        // Set when a pass has already waited. If no ad is ready and the load state stays Idle, an
        // interstitial pass suspends nowhere, and without the wait at the bottom the loop would
        // spin and never give the frame back.
        bool waited = false;
        switch (type) {
            case AdsType::Banner:
                RequestBannerAds();
                // `waited` stays false here, so banner requests are a long and a short wait apart.
                co_await engine::WaitForSeconds(LONG_WAIT);
                break;
            case AdsType::Interstitial:
                // One wait for both: an ad shown while the loop waits on a ready one turns
                // "ready" off before its opened report turns "showing" on, and two waits in
                // a row would ask for a load under the ad on screen.
                while (mInterstitialShowing || IsInterstitialAvailable()) {
                    waited = true;
                    co_await engine::WaitForSeconds(SHORT_WAIT);
                }
                RequestInterstitialAds();
                // The outcome is found by polling the load state. A load that failed gets the long
                // wait below before the next request, and one that succeeded is waited on at the
                // top of the next pass.
                while (InterstitialLoadState() == AdsLoadState::Downloading) {
                    waited = true;
                    co_await engine::WaitForSeconds(SHORT_WAIT);
                }
                if (InterstitialLoadState() == AdsLoadState::Error) {
                    waited = true;
                    co_await engine::WaitForSeconds(LONG_WAIT);
                }
                break;
            case AdsType::RewardedVideo:
                // This path leaves `waited` clear: the short wait below always follows.
                while (mRewardedVideoShowing)
                    co_await engine::WaitForSeconds(SHORT_WAIT);
                while (IsRewardedVideoAvailable())
                    co_await engine::WaitForSeconds(SHORT_WAIT);
                RequestRewardAds();
                while (RewardedVideoLoadState() == AdsLoadState::Downloading)
                    co_await engine::WaitForSeconds(SHORT_WAIT);
                if (RewardedVideoLoadState() == AdsLoadState::Error)
                    co_await engine::WaitForSeconds(LONG_WAIT);
                break;
            case AdsType::NUM:
                engine::Log::Error(std::string("Missing request function for ads type ")
                                       .append(AdsTypeName(type)));
                break;
        }
        if (!waited)
            co_await engine::WaitForSeconds(SHORT_WAIT);
    }
}

}  // namespace blendrix
