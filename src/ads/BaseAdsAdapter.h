#pragma once

#include <array>
#include <functional>
#include <vector>

#include "ads/AdsTypes.h"
#include "ads/Multicast.h"
#include "engine/Component.h"

namespace blendrix {

struct BaseAdapterConfig;

// What any ad network needs: per type a background request loop with its waits, the
// banner visibility and the callbacks of the ad on screen. The loops wait in game time,
// so they stand still while the time scale is 0; the network's reports do not.
class BaseAdsAdapter : public engine::Component {
public:
    enum class AdsLoadState { Idle = 0, Downloading = 1, Loaded = 2, Error = 3 };
    using Callback = std::function<void(bool)>;

    static constexpr float LONG_WAIT = 5;
    static constexpr float SHORT_WAIT = 1;

    static Multicast<>& InternalEventOnBannerAdsChanged();
    static Multicast<>& InternalEventOnInterstitialAdsChanged();
    static Multicast<>& InternalEventOnRewardAdsChanged();

    virtual void Init(const std::vector<BaseAdapterConfig*>& parameters);
    // Background loading on or off per type, indexed by AdsType.
    virtual void StartAdsThread(const std::array<bool, 3>& status);
    virtual void SetBannerPosition(BannerPosition position);
    virtual void ShowAdsBanner();
    virtual void HideAdsBanner();
    virtual bool ShowAdsInterstitial(Callback callback);
    virtual bool ShowAdsReward(Callback callback);
    virtual bool IsInterstitialAvailable() const;
    virtual AdsLoadState InterstitialLoadState() const;
    virtual bool IsRewardedVideoAvailable() const;
    virtual AdsLoadState RewardedVideoLoadState() const;
    virtual void AdsRequestCallback(AdsType type, bool success);
    virtual engine::Routine CRAutoRequestThread(AdsType type);
    virtual void RequestBannerAds();
    virtual void RequestInterstitialAds();
    virtual void RequestRewardAds();

    void AddRewardCallback(Callback callback);
    bool MBannerVisibility() const { return mBannerVisibility; }
    void SetMBannerVisibility(bool value) { mBannerVisibility = value; }
    bool IsInited() const { return mInited; }
    bool IsAdsEnabled(AdsType type) const { return mAdsEnable[Index(type)]; }
    // The routine holding the request loop of `type`, while it runs.
    bool IsRequestLoopRunning(AdsType type) const;
    bool IsInterstitialShowing() const { return mInterstitialShowing; }
    bool IsRewardedVideoShowing() const { return mRewardedVideoShowing; }
    BannerPosition CurrentBannerPosition() const { return mBannerPosition; }

protected:
    static size_t Index(AdsType type) { return static_cast<size_t>(type); }

    bool mInited = false;
    BaseAdapterConfig* mConfig = nullptr;
    BannerPosition mBannerPosition = BannerPosition::Bottom;
    std::array<bool, 3> mAdsEnable{};
    std::array<engine::RoutineHandle, 3> mAdsThreadHolder{};
    bool mBannerVisibility = false;
    Multicast<bool> mVideoRewardCallback;
    Callback mInterstitialEndCallback;
    bool mInterstitialShowing = false;
    bool mRewardedVideoShowing = false;
};

}  // namespace blendrix
