#pragma once

#include <functional>
#include <string>
#include <vector>

namespace blendrix {

// Every report the ad network sends, in the order a client subscribes to them:
// rewarded video first, then interstitial, then banner.
enum class AdEvent {
    RewardedVideoAdOpened,
    RewardedVideoAdClosed,
    RewardedVideoAvailabilityChanged,
    RewardedVideoAdStarted,
    RewardedVideoAdEnded,
    RewardedVideoAdRewarded,
    RewardedVideoAdShowFailed,
    RewardedVideoAdClicked,
    InterstitialAdReady,
    InterstitialAdLoadFailed,
    InterstitialAdShowSucceeded,
    InterstitialAdShowFailed,
    InterstitialAdClicked,
    InterstitialAdOpened,
    InterstitialAdClosed,
    BannerAdLoaded,
    BannerAdLoadFailed,
    BannerAdClicked,
    BannerAdScreenPresented,
    BannerAdScreenDismissed,
    BannerAdLeftApplication,
    COUNT,
};

const char* AdEventName(AdEvent event);

// What a report carries: the availability flag, an error text or a placement.
struct AdEventArgs {
    bool available = false;
    std::string detail;
};

enum class AdUnit { RewardedVideo, Interstitial, Banner };
enum class AdBannerSide { Top, Bottom };

// The ad-mediation SDK as the ads adapter sees it. Calls come from the main thread;
// handlers are called on the SDK's own thread, once per occurrence, in the order the
// events happened, so they must do nothing but hand the report over.
class AdSdk {
public:
    using Handler = std::function<void(const AdEventArgs&)>;

    virtual ~AdSdk() = default;
    virtual std::string PluginVersion() const = 0;
    // Starts the SDK; it then loads rewarded videos by itself.
    virtual void Init(const std::string& appKey, const std::vector<AdUnit>& units) = 0;
    // One handler per event: a later one replaces it, an empty one unsubscribes. When
    // this returns, the old handler is no longer running and will not be called again.
    virtual void Subscribe(AdEvent event, Handler handler) = 0;
    virtual void SetNetworkStateTracking(bool on) = 0;
    virtual bool IsInterstitialReady() const = 0;
    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void LoadBanner(AdBannerSide side) = 0;
    virtual void DisplayBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    // Whether a full-screen ad sends the app to the background while it plays (a phone's
    // SDK does), so that coming back from it is no new session.
    virtual bool AdLeavesApp() const = 0;
};

}  // namespace blendrix
