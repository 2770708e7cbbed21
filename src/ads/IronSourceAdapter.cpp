/*
 * Connects the game's requests for banners, interstitials and rewarded videos to the ad SDK and
 * turns the SDK's reports into load states, flags and callbacks. Init must succeed before a
 * request or show call reaches the SDK; it also binds the handlers in REPORTS to their events. A
 * show call stores the caller's callback, and a later closed or show-failed report takes it out
 * and runs it with the result. Since handlers run on the main thread, the state they share with
 * the request methods needs no lock.
 */
#include "ads/IronSourceAdapter.h"

#include "ads/AdsHost.h"
#include "ads/AdsManager.h"
#include "ads/IronSourceAdapterConfig.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/MainThreadDispatcher.h"
#include "platform/AdSdk.h"

namespace blendrix {

namespace {
// Kept in the engine's Globals rather than in an adapter, so the SDK can be set before an adapter
// exists.
struct SdkStatics {
    AdSdk* sdk = nullptr;
};

void LiftSoundPause() {
    engine::Engine::Get().SetSoundPaused(false);
}

// Passes the host the opposite of `leaving`: starting a full-screen ad sets the flag to false, a
// banner click sets it to true. The early return applies only to leaving.
void LeaveGameScreen(bool leaving) {
    // An ad drawn in the game's window sends nobody away: no return is owed for it.
    if (AdSdk* sdk = IronSourceAdapter::Sdk(); leaving && sdk != nullptr && !sdk->AdLeavesApp())
        return;
    if (AdsHost* host = AdsManager::Host())
        host->SetSessionFlag(!leaving);
}

void TrackClick(AdsType type) {
    if (AdsHost* host = AdsManager::Host())
        host->TrackAdsClick(type);
}

using Handler = void (IronSourceAdapter::*)(const AdEventArgs&);

// Subscription order: rewarded video, interstitial, banner.
constexpr std::pair<AdEvent, Handler> REPORTS[] = {
    {AdEvent::RewardedVideoAdOpened, &IronSourceAdapter::RewardedVideoAdOpenedEvent},
    {AdEvent::RewardedVideoAdClosed, &IronSourceAdapter::RewardedVideoAdClosedEvent},
    {AdEvent::RewardedVideoAvailabilityChanged,
     &IronSourceAdapter::RewardedVideoAvailabilityChangedEvent},
    {AdEvent::RewardedVideoAdStarted, &IronSourceAdapter::RewardedVideoAdStartedEvent},
    {AdEvent::RewardedVideoAdEnded, &IronSourceAdapter::RewardedVideoAdEndedEvent},
    {AdEvent::RewardedVideoAdRewarded, &IronSourceAdapter::RewardedVideoAdRewardedEvent},
    {AdEvent::RewardedVideoAdShowFailed, &IronSourceAdapter::RewardedVideoAdShowFailedEvent},
    {AdEvent::RewardedVideoAdClicked, &IronSourceAdapter::RewardedVideoAdClickedEvent},
    {AdEvent::InterstitialAdReady, &IronSourceAdapter::InterstitialAdLoadSuccessEvent},
    {AdEvent::InterstitialAdLoadFailed, &IronSourceAdapter::InterstitialAdLoadFailedEvent},
    {AdEvent::InterstitialAdShowSucceeded, &IronSourceAdapter::InterstitialAdShowSucceededEvent},
    {AdEvent::InterstitialAdShowFailed, &IronSourceAdapter::InterstitialAdShowFailedEvent},
    {AdEvent::InterstitialAdClicked, &IronSourceAdapter::InterstitialAdClickedEvent},
    {AdEvent::InterstitialAdOpened, &IronSourceAdapter::InterstitialAdOpenedEvent},
    {AdEvent::InterstitialAdClosed, &IronSourceAdapter::InterstitialAdClosedEvent},
    {AdEvent::BannerAdLoaded, &IronSourceAdapter::BannerAdLoadedEvent},
    {AdEvent::BannerAdLoadFailed, &IronSourceAdapter::BannerAdLoadFailedEvent},
    {AdEvent::BannerAdClicked, &IronSourceAdapter::BannerAdClickedEvent},
    {AdEvent::BannerAdScreenPresented, &IronSourceAdapter::BannerAdScreenPresentedEvent},
    {AdEvent::BannerAdScreenDismissed, &IronSourceAdapter::BannerAdScreenDismissedEvent},
    {AdEvent::BannerAdLeftApplication, &IronSourceAdapter::BannerAdLeftApplicationEvent},
};
// Compares counts, so an event added to AdEvent stops the build until it has a row above. List
// each event once.
static_assert(std::size(REPORTS) == static_cast<size_t>(AdEvent::COUNT),
              "every ad network report has a handler");
}  // namespace

// The pointer is not owned, and every later call reads it again, so the SDK must outlive its use
// here.
void IronSourceAdapter::UseSdk(AdSdk* sdk) {
    engine::Engine::Get().Globals<SdkStatics>().sdk = sdk;
}

// Null when there is no engine or no SDK was set, so callers check the result each time.
AdSdk* IronSourceAdapter::Sdk() {
    engine::Engine* eng = engine::Engine::TryGet();
    return eng != nullptr ? eng->Globals<SdkStatics>().sdk : nullptr;
}

IronSourceAdapter::IronSourceAdapter() : alive(std::make_shared<int>(0)) {}
IronSourceAdapter::~IronSourceAdapter() = default;

void IronSourceAdapter::Init(const std::vector<BaseAdapterConfig*>& parameters) {
    AdSdk* sdk = Sdk();
    if (sdk != nullptr)
        engine::Log::Info("Ad network plugin " + sdk->PluginVersion());
    // Only the first entry is looked at. An empty list, a null entry or another network's
    // configuration all give null here.
    config =
        parameters.empty() ? nullptr : dynamic_cast<const IronSourceAdapterConfig*>(parameters[0]);
    mConfig = config != nullptr ? parameters[0] : nullptr;
    // Leaving before mInited is set keeps the adapter inert: availability stays false, and load
    // requests do nothing.
    if (config == nullptr) {
        engine::Log::Error("IronSourceAdapter: no adapter configuration; ads stay off");
        return;
    }
    // A missing SDK does not stop initialisation, because each use of the SDK checks the pointer
    // itself.
    if (sdk == nullptr) {
        engine::Log::Warning("IronSourceAdapter: no ad network; no ad will be ready");
    } else {
        sdk->Init(config->Platform().AppId,
                  {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
        Subscribe();
        sdk->SetNetworkStateTracking(true);
    }
    mInited = true;
}

void IronSourceAdapter::Subscribe() {
    AdSdk* sdk = Sdk();
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::instance();
    // Without a dispatcher nothing is subscribed, as reports would have no way to the main thread.
    if (sdk == nullptr || dispatcher == nullptr)
        return;
    // Taken here, on the main thread: the SDK's thread may touch only the queue.
    std::shared_ptr<DispatchQueue> queue = dispatcher->Queue();
    std::weak_ptr<int> token = alive;
    for (const auto& report : REPORTS) {
        const Handler handler = report.second;
        // Each subscription shares ownership of the queue, so a late report still has a valid
        // queue to go into.
        sdk->Subscribe(report.first, [queue, token, this, handler](const AdEventArgs& args) {
            // The arguments are copied because the reference may not outlast the SDK's call. The
            // token is tested when the queued work runs, not when it is queued, since the adapter
            // may be destroyed in between.
            queue->Enqueue([token, this, handler, args] {
                if (!token.expired())
                    (this->*handler)(args);
            });
        });
    }
}

// The flag is cleared after the base call, so it ends up false whatever `status` asked for
// rewarded videos.
void IronSourceAdapter::StartAdsThread(const std::array<bool, 3>& status) {
    BaseAdsAdapter::StartAdsThread(status);
    // The SDK loads rewarded videos by itself: the loop just started ends at its first check.
    mAdsEnable[Index(AdsType::RewardedVideo)] = false;
}

// The position takes effect when a load starts. While a banner is loading or loaded, this call
// only stores it.
void IronSourceAdapter::SetBannerPosition(BannerPosition position) {
    mBannerPosition = position;
    RequestBannerAds();
}

void IronSourceAdapter::RequestBannerAds() {
    // Only Idle and Error let a load start, so repeated calls never overlap a running load, and a
    // failed one can be tried again.
    if (mBannerLoadState != AdsLoadState::Idle && mBannerLoadState != AdsLoadState::Error)
        return;
    AdSdk* sdk = Sdk();
    if (sdk == nullptr || !mInited)
        return;
    // The SDK is given just a side, so corners collapse: TopLeft loads as Top, and every position
    // not listed here as Bottom.
    const bool top = mBannerPosition == BannerPosition::Top ||
                     mBannerPosition == BannerPosition::TopLeft ||
                     mBannerPosition == BannerPosition::TopRight;
    sdk->LoadBanner(top ? AdBannerSide::Top : AdBannerSide::Bottom);
    mBannerLoadState = AdsLoadState::Downloading;
}

void IronSourceAdapter::RequestInterstitialAds() {
    // Loaded alone does not block a request: if the SDK no longer has the ad ready, a new one is
    // loaded.
    if (IsInterstitialAvailable() || mInterstitialLoadState == AdsLoadState::Downloading)
        return;
    AdSdk* sdk = Sdk();
    if (sdk == nullptr || !mInited)
        return;
    mInterstitialLoadState = AdsLoadState::Downloading;
    sdk->LoadInterstitial();
}

void IronSourceAdapter::RequestRewardAds() {}
// Load results come in through the report handlers, so there is nothing to do here.
void IronSourceAdapter::AdsRequestCallback(AdsType, bool) {}

// Visibility is recorded even if no banner is loaded yet. Shown while Downloading, it raises no
// event now; BannerAdLoadedEvent calls this again, and then the event goes out with true.
void IronSourceAdapter::ShowAdsBanner() {
    mBannerVisibility = true;
    if (AdSdk* sdk = Sdk(); sdk != nullptr && mInited)
        sdk->DisplayBanner();
    if (mBannerLoadState == AdsLoadState::Loaded)
        AdsManager::EventOnBannerAdsChanged().Raise(true);
}

void IronSourceAdapter::HideAdsBanner() {
    mBannerVisibility = false;
    if (AdSdk* sdk = Sdk(); sdk != nullptr && mInited)
        sdk->HideBanner();
    AdsManager::EventOnBannerAdsChanged().Raise(false);
}

// Asks the SDK directly instead of trusting mInterstitialLoadState, which records only the last
// request or report.
bool IronSourceAdapter::IsInterstitialAvailable() const {
    AdSdk* sdk = Sdk();
    return sdk != nullptr && mInited && sdk->IsInterstitialReady();
}

bool IronSourceAdapter::IsRewardedVideoAvailable() const {
    AdSdk* sdk = Sdk();
    return sdk != nullptr && mInited && sdk->IsRewardedVideoAvailable();
}

// False means the callback was dropped and will not run. After true, it gets true when the ad
// closes or false when showing fails.
bool IronSourceAdapter::ShowAdsInterstitial(Callback callback) {
    if (!IsInterstitialAvailable()) {
        // No closing report will follow to lift the pause, so it is lifted here.
        LiftSoundPause();
        return false;
    }
    mInterstitialEndCallback = std::move(callback);
    // The availability check above has already ruled out a null SDK.
    Sdk()->ShowInterstitial();
    LeaveGameScreen(true);
    return true;
}

bool IronSourceAdapter::ShowAdsReward(Callback callback) {
    if (!IsRewardedVideoAvailable())
        return false;
    // Listeners left from an earlier show must not receive this video's result.
    mVideoRewardCallback.Clear();
    mVideoRewardCallback.Add(std::move(callback));
    Sdk()->ShowRewardedVideo();
    LeaveGameScreen(true);
    return true;
}

void IronSourceAdapter::OnApplicationPause(bool paused) {
    if (AdSdk* sdk = Sdk(); sdk != nullptr && mInited)
        sdk->OnApplicationPause(paused);
}

// Wipes the listeners and the reward mark, so handlers copy what they still need first. Both
// showing flags are reset because a rewarded video sets both.
void IronSourceAdapter::ClearVideoShow() {
    mVideoRewardCallback.Clear();
    mHaveRewarded = false;
    mInterstitialShowing = false;
    mRewardedVideoShowing = false;
}

void IronSourceAdapter::RewardedVideoAdOpenedEvent(const AdEventArgs&) {
    // A reward report that came in after the previous video closed must not count for this one.
    mHaveRewarded = false;
    // IsInterstitialShowing is thus true during a rewarded video too; mRewardedVideoShowing tells
    // the two apart.
    mInterstitialShowing = true;
    mRewardedVideoShowing = true;
}

void IronSourceAdapter::RewardedVideoAdClosedEvent(const AdEventArgs&) {
    if (!mVideoRewardCallback.Empty()) {
        // Cleared and unpaused before the listeners run: they may start another show,
        // and the reward they grant should be heard.
        Multicast<bool> listeners = mVideoRewardCallback;
        // Read before ClearVideoShow resets it. Opened, ended, closed gives true; opened, closed
        // gives false.
        const bool rewarded = mHaveRewarded;
        lastVideoFailed = false;
        ClearVideoShow();
        LiftSoundPause();
        listeners.Raise(rewarded);
    } else {
        ClearVideoShow();
    }
    engine::Log::Warning("RewardedVideoAdClosedEvent");
}

// The event carries no value, so listeners have to query IsRewardedVideoAvailable themselves.
void IronSourceAdapter::RewardedVideoAvailabilityChangedEvent(const AdEventArgs&) {
    InternalEventOnRewardAdsChanged().Raise();
}

void IronSourceAdapter::RewardedVideoAdStartedEvent(const AdEventArgs&) {}

// Playing to the end earns the reward even if no rewarded report comes; either report is enough.
void IronSourceAdapter::RewardedVideoAdEndedEvent(const AdEventArgs&) {
    mHaveRewarded = true;
}

void IronSourceAdapter::RewardedVideoAdRewardedEvent(const AdEventArgs&) {
    mHaveRewarded = true;
    engine::Log::Warning("RewardedVideoAdRewardedEvent");
}

void IronSourceAdapter::RewardedVideoAdShowFailedEvent(const AdEventArgs&) {
    if (!mVideoRewardCallback.Empty()) {
        Multicast<bool> listeners = mVideoRewardCallback;
        // Set before the listeners run: they get false both here and for a video closed early, and
        // LastVideoFailed tells them which it was.
        lastVideoFailed = true;
        ClearVideoShow();
        LiftSoundPause();
        listeners.Raise(false);
    } else {
        ClearVideoShow();
    }
}

void IronSourceAdapter::RewardedVideoAdClickedEvent(const AdEventArgs&) {
    TrackClick(AdsType::RewardedVideo);
}

void IronSourceAdapter::InterstitialAdLoadSuccessEvent(const AdEventArgs&) {
    mInterstitialLoadState = AdsLoadState::Loaded;
}

void IronSourceAdapter::InterstitialAdLoadFailedEvent(const AdEventArgs&) {
    mInterstitialLoadState = AdsLoadState::Error;
}

// The showing flag waits for the opened report, but REPORTS still needs a handler for this event.
void IronSourceAdapter::InterstitialAdShowSucceededEvent(const AdEventArgs&) {}

void IronSourceAdapter::InterstitialAdShowFailedEvent(const AdEventArgs&) {
    Callback callback = std::move(mInterstitialEndCallback);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing this
    // before the call lets the callback start another show without losing its new callback.
    mInterstitialEndCallback = nullptr;
    mInterstitialShowing = false;
    LiftSoundPause();
    if (callback)
        callback(false);
}

void IronSourceAdapter::InterstitialAdClickedEvent(const AdEventArgs&) {
    TrackClick(AdsType::Interstitial);
}

void IronSourceAdapter::InterstitialAdOpenedEvent(const AdEventArgs&) {
    mInterstitialShowing = true;
}

void IronSourceAdapter::InterstitialAdClosedEvent(const AdEventArgs&) {
    Callback callback = std::move(mInterstitialEndCallback);
    mInterstitialEndCallback = nullptr;
    mInterstitialShowing = false;
    // The shown ad is used up, so the state returns to Idle before the callback can ask for the
    // next one.
    mInterstitialLoadState = AdsLoadState::Idle;
    LiftSoundPause();
    if (callback)
        callback(true);
}

void IronSourceAdapter::BannerAdLoadedEvent(const AdEventArgs&) {
    // Must come before ShowAdsBanner, which raises its event only in the Loaded state.
    mBannerLoadState = AdsLoadState::Loaded;
    engine::Log::Info("Banner loaded");
    if (mBannerVisibility)
        ShowAdsBanner();
}

void IronSourceAdapter::BannerAdLoadFailedEvent(const AdEventArgs&) {
    // Error, unlike Downloading, lets the next RequestBannerAds through.
    mBannerLoadState = AdsLoadState::Error;
}

void IronSourceAdapter::BannerAdClickedEvent(const AdEventArgs&) {
    LeaveGameScreen(false);
    TrackClick(AdsType::Banner);
}

void IronSourceAdapter::BannerAdScreenPresentedEvent(const AdEventArgs&) {}
void IronSourceAdapter::BannerAdScreenDismissedEvent(const AdEventArgs&) {}
void IronSourceAdapter::BannerAdLeftApplicationEvent(const AdEventArgs&) {}

}  // namespace blendrix
