#pragma once

#include <memory>

#include "ads/BaseAdsAdapter.h"

namespace blendrix {

class AdSdk;
struct AdEventArgs;
struct IronSourceAdapterConfig;

// The ad-mediation adapter; here the SDK is the ad network on this machine
// (LocalAdNetwork, as ads.json and --ads set it). The SDK reports on its own thread; each
// subscription only hands the report to MainThreadDispatcher, and the handler below does the work
// on the main thread when the dispatcher drains its queue, in arrival order.
class IronSourceAdapter final : public BaseAdsAdapter {
public:
    // Set by the app before the scene is built; may be null (then no ad is ever ready).
    static void UseSdk(AdSdk* sdk);
    static AdSdk* Sdk();

    IronSourceAdapter();
    ~IronSourceAdapter() override;

    const IronSourceAdapterConfig* Config() const { return config; }
    AdsLoadState BannerLoadState() const { return mBannerLoadState; }
    AdsLoadState CurrentInterstitialLoadState() const { return mInterstitialLoadState; }
    // The last rewarded video broke off (show failed) rather than being closed.
    bool LastVideoFailed() const { return lastVideoFailed; }

    void Init(const std::vector<BaseAdapterConfig*>& parameters) override;
    void StartAdsThread(const std::array<bool, 3>& status) override;
    void SetBannerPosition(BannerPosition position) override;
    void ShowAdsBanner() override;
    void HideAdsBanner() override;
    bool ShowAdsInterstitial(Callback callback) override;
    bool ShowAdsReward(Callback callback) override;
    bool IsInterstitialAvailable() const override;
    bool IsRewardedVideoAvailable() const override;
    void AdsRequestCallback(AdsType type, bool success) override;
    void RequestBannerAds() override;
    void RequestInterstitialAds() override;
    void RequestRewardAds() override;
    void OnApplicationPause(bool paused) override;

    // The reports' work, main thread.
    void RewardedVideoAdOpenedEvent(const AdEventArgs& args);
    void RewardedVideoAdClosedEvent(const AdEventArgs& args);
    void RewardedVideoAvailabilityChangedEvent(const AdEventArgs& args);
    void RewardedVideoAdStartedEvent(const AdEventArgs& args);
    void RewardedVideoAdEndedEvent(const AdEventArgs& args);
    void RewardedVideoAdRewardedEvent(const AdEventArgs& args);
    void RewardedVideoAdShowFailedEvent(const AdEventArgs& args);
    void RewardedVideoAdClickedEvent(const AdEventArgs& args);
    void InterstitialAdLoadSuccessEvent(const AdEventArgs& args);
    void InterstitialAdLoadFailedEvent(const AdEventArgs& args);
    void InterstitialAdShowSucceededEvent(const AdEventArgs& args);
    void InterstitialAdShowFailedEvent(const AdEventArgs& args);
    void InterstitialAdClickedEvent(const AdEventArgs& args);
    void InterstitialAdOpenedEvent(const AdEventArgs& args);
    void InterstitialAdClosedEvent(const AdEventArgs& args);
    void BannerAdLoadedEvent(const AdEventArgs& args);
    void BannerAdLoadFailedEvent(const AdEventArgs& args);
    void BannerAdClickedEvent(const AdEventArgs& args);
    void BannerAdScreenPresentedEvent(const AdEventArgs& args);
    void BannerAdScreenDismissedEvent(const AdEventArgs& args);
    void BannerAdLeftApplicationEvent(const AdEventArgs& args);

private:
    void Subscribe();
    void ClearVideoShow();

    const IronSourceAdapterConfig* config = nullptr;
    AdsLoadState mBannerLoadState = AdsLoadState::Idle;
    AdsLoadState mInterstitialLoadState = AdsLoadState::Idle;
    bool mHaveRewarded = false;
    bool lastVideoFailed = false;
    // Reports still queued when this adapter is gone find this expired and do nothing.
    std::shared_ptr<int> alive;
};

}  // namespace blendrix
