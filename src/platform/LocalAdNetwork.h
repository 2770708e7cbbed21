#pragma once

#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/AdSdk.h"
#include "platform/AdSettings.h"
#include "platform/AdStage.h"

namespace blendrix {

// The ad network on this machine: loads ads with the settings' latency and fill rates and
// reports every event from its own worker thread, as the mediation SDK does. A shown ad is
// a full-screen overlay that the game draws (AdStage) and answers.
//
// Time and order: the worker acts only inside Pump. Pump hands it the calls made since the
// last Pump and the frame's time, and waits until it has sent every report they cause, so
// a report reaches the main-thread queue at the same frame on every run of a script.
// A call therefore reports at the next Pump at the earliest; a load with latency L
// reports at the first Pump at least L seconds after that.
//
// Inline, Pump does the worker's part itself, in the same order, and no thread starts:
// for a main thread that must not block (the browser's), where the hand-over's wait
// would spin.
class LocalAdNetwork final : public AdSdk, public AdStage {
public:
    // A rewarded video that found no fill tries again after this long.
    static constexpr double REWARDED_RETRY_SECONDS = 5;

    enum class Threading { Worker, Inline };

    explicit LocalAdNetwork(AdSettings settings, Threading threading = Threading::Worker);
    ~LocalAdNetwork() override;
    LocalAdNetwork(const LocalAdNetwork&) = delete;
    LocalAdNetwork& operator=(const LocalAdNetwork&) = delete;

    const AdSettings& settings() const { return settings_; }
    bool BannerShown() const;
    AdBannerSide BannerSide() const { return bannerSide; }

    // AdSdk
    std::string PluginVersion() const override;
    void Init(const std::string& appKey, const std::vector<AdUnit>& units) override;
    void Subscribe(AdEvent event, Handler handler) override;
    void SetNetworkStateTracking(bool on) override { networkTracking = on; }
    bool IsInterstitialReady() const override;
    bool IsRewardedVideoAvailable() const override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void ShowRewardedVideo() override;
    void LoadBanner(AdBannerSide side) override;
    void DisplayBanner() override { bannerDisplayed = true; }
    void HideBanner() override { bannerDisplayed = false; }
    void OnApplicationPause(bool paused) override { appPaused = paused; }
    // The ad is drawn in the game's own window.
    bool AdLeavesApp() const override { return false; }

    // AdStage
    void Pump(double nowSeconds) override;
    double SecondsUntilWork(double nowSeconds) const override;
    const AdShowing* Showing() const override { return showing ? &*showing : nullptr; }
    void Answer(AdAnswer answer) override;
    void Click() override;

private:
    struct Command {
        enum class Kind { Report, Load, Clock } kind = Kind::Report;
        AdEvent event = AdEvent::COUNT;
        AdEventArgs args;
        AdUnit unit = AdUnit::Interstitial;
        double now = 0;
    };
    struct Timer {
        AdUnit unit;
        double due;
    };

    void Report(AdEvent event, AdEventArgs args = {});
    void Load(AdUnit unit);
    bool Roll(float chance);
    void AnswerAsSet();
    // Worker thread (the main thread's Pump, inline).
    void WorkerLoop();
    void FireDueTimers();
    void Process(const Command& c);
    void StartLoad(AdUnit unit, double delay);
    void Finish(const Timer& t);
    void Send(AdEvent event, const AdEventArgs& args);
    double NextDue() const;

    // Main thread.
    AdSettings settings_;
    std::vector<Command> staged;
    std::optional<AdShowing> showing;
    std::mt19937 showDice;
    double nextDueSeen = -1;  // the worker's next timer after the last hand-over; -1: none
    bool bannerDisplayed = false;
    AdBannerSide bannerSide = AdBannerSide::Bottom;
    bool networkTracking = false;
    bool appPaused = false;
    bool inited = false;

    // Shared. `mutex` guards the inbox and the hand-over; `callMutex` is held while a
    // handler runs, so Subscribe can promise the old one has returned.
    std::mutex mutex;
    std::condition_variable wake, done;
    std::deque<Command> inbox;
    bool idle = true;
    bool stopping = false;
    double sharedNextDue = -1;
    std::mutex callMutex;
    std::array<Handler, static_cast<size_t>(AdEvent::COUNT)> handlers;
    // Published by the worker (release) when a load fills; taken by a show (main thread).
    std::atomic<bool> interstitialReady{false};
    std::atomic<bool> rewardedAvailable{false};
    std::atomic<bool> bannerLoaded{false};

    // Worker thread only.
    std::vector<Timer> timers;
    std::mt19937 fillDice;
    double workerNow = 0;

    std::thread worker;  // last: starts once everything above exists
};

}  // namespace blendrix
