/*
 * Plays the part of an ad service on the local machine. Public calls only stage commands; Pump
 * passes them with the current time to Process, on the calling thread or on a worker, where
 * reports reach the subscribed handlers and loads become timers. A timer that falls due rolls for
 * a fill, sets a ready flag and sends an event. The show calls use up those flags and stage the
 * events of the ad. Pump waits for the worker, so in both modes a frame's commands are handled
 * before it returns, and without Pump no load makes progress.
 */
#include "platform/LocalAdNetwork.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "platform/LinkOpener.h"

namespace blendrix {

const char* AdEventName(AdEvent event) {
    // The order must be that of AdEvent, because the value is the index. The assertion below
    // compares only the counts, so two swapped names would still compile.
    static constexpr const char* NAMES[] = {
        "RewardedVideoAdOpened",
        "RewardedVideoAdClosed",
        "RewardedVideoAvailabilityChanged",
        "RewardedVideoAdStarted",
        "RewardedVideoAdEnded",
        "RewardedVideoAdRewarded",
        "RewardedVideoAdShowFailed",
        "RewardedVideoAdClicked",
        "InterstitialAdReady",
        "InterstitialAdLoadFailed",
        "InterstitialAdShowSucceeded",
        "InterstitialAdShowFailed",
        "InterstitialAdClicked",
        "InterstitialAdOpened",
        "InterstitialAdClosed",
        "BannerAdLoaded",
        "BannerAdLoadFailed",
        "BannerAdClicked",
        "BannerAdScreenPresented",
        "BannerAdScreenDismissed",
        "BannerAdLeftApplication",
    };
    static_assert(std::size(NAMES) == static_cast<size_t>(AdEvent::COUNT), "one name per ad event");
    const auto i = static_cast<size_t>(event);
    return i < std::size(NAMES) ? NAMES[i] : "?";
}

// Show rolls and fill rolls have a generator each: the first is used by the show calls, the second
// where timers finish, which may be the worker. They need no lock between them, and the number of
// shows does not shift the sequence of fills.
LocalAdNetwork::LocalAdNetwork(AdSettings s, Threading threading)
    : settings_(s), showDice(s.seed), fillDice(s.seed + 1) {
    if (threading == Threading::Worker)
        worker = std::thread([this] { WorkerLoop(); });
}

LocalAdNetwork::~LocalAdNetwork() {
    if (!worker.joinable())
        return;
    {
        std::lock_guard lock(mutex);
        // Set under the mutex so that the worker cannot check its wait condition, miss the change
        // and then sleep through the notification.
        stopping = true;
    }
    wake.notify_all();
    worker.join();
}

std::string LocalAdNetwork::PluginVersion() const {
    return "local-ads 1.0";
}

void LocalAdNetwork::Init(const std::string& appKey, const std::vector<AdUnit>& units) {
    engine::Log::Info("Local ad network started for app key '" + appKey + "'");
    if (inited)
        return;
    inited = true;
    // Only rewarded videos load by themselves, here and again after each show; interstitials and
    // banners wait for their own load calls. A repeated Init logs its line but stages no second
    // load.
    if (std::find(units.begin(), units.end(), AdUnit::RewardedVideo) != units.end())
        Load(AdUnit::RewardedVideo);
}

void LocalAdNetwork::Subscribe(AdEvent event, Handler handler) {
    const auto i = static_cast<size_t>(event);
    if (i >= handlers.size())
        return;
    // Send holds the same mutex while a handler runs, so another thread cannot replace a handler
    // in the middle of its call.
    std::lock_guard lock(callMutex);
    handlers[i] = std::move(handler);
}

bool LocalAdNetwork::IsInterstitialReady() const {
    return interstitialReady.load(std::memory_order_acquire);
}

bool LocalAdNetwork::IsRewardedVideoAvailable() const {
    return rewardedAvailable.load(std::memory_order_acquire);
}

bool LocalAdNetwork::BannerShown() const {
    return bannerDisplayed && bannerLoaded.load(std::memory_order_acquire);
}

void LocalAdNetwork::LoadInterstitial() {
    Load(AdUnit::Interstitial);
}

void LocalAdNetwork::LoadBanner(AdBannerSide side) {
    bannerSide = side;
    Load(AdUnit::Banner);
}

// Chances of 0 or less and 1 or more are settled without drawing a number, so they do not advance
// the generator. A chance of 0.25 succeeds for draws below 0.25, about one in four.
bool LocalAdNetwork::Roll(float chance) {
    if (chance <= 0)
        return false;
    if (chance >= 1)
        return true;
    return std::uniform_real_distribution<float>(0, 1)(showDice) < chance;
}

void LocalAdNetwork::ShowInterstitial() {
    if (showing) {
        Report(AdEvent::InterstitialAdShowFailed, {false, "another ad is showing"});
        return;
    }
    // The exchange tests and clears the flag in one step. The loaded ad is therefore used up even
    // if the roll below makes the show fail, and a new one must be loaded.
    if (!interstitialReady.exchange(false, std::memory_order_acq_rel)) {
        Report(AdEvent::InterstitialAdShowFailed, {false, "no interstitial loaded"});
        return;
    }
    if (Roll(settings_.failShow)) {
        Report(AdEvent::InterstitialAdShowFailed, {false, "the interstitial could not be shown"});
        return;
    }
    // Must be set before AnswerAsSet, since Answer does nothing while no ad is showing. The -1
    // means that the ad does not close early.
    showing = AdShowing{AdShowKind::Interstitial, settings_.length, -1,
                        settings_.answer == AdSettings::Answer::Wait, settings_.link};
    Report(AdEvent::InterstitialAdOpened);
    Report(AdEvent::InterstitialAdShowSucceeded);
    AnswerAsSet();
}

void LocalAdNetwork::ShowRewardedVideo() {
    if (showing) {
        Report(AdEvent::RewardedVideoAdShowFailed, {false, "another ad is showing"});
        return;
    }
    if (!rewardedAvailable.exchange(false, std::memory_order_acq_rel)) {
        Report(AdEvent::RewardedVideoAdShowFailed, {false, "no rewarded video available"});
        return;
    }
    // Staged ahead of the show's own events, so handlers learn that the video is gone before they
    // hear whether it opened.
    Report(AdEvent::RewardedVideoAvailabilityChanged, {false, ""});
    if (Roll(settings_.failShow)) {
        Report(AdEvent::RewardedVideoAdShowFailed, {false, "the video could not be shown"});
        // The failed show has used up the video, so the next one is requested here; Answer does
        // the same for a video that was shown.
        Load(AdUnit::RewardedVideo);
        return;
    }
    // An early close comes at half the length, so a video of 30 seconds gets 15; -1 lets it run to
    // its end. Answer reads the sign to decide whether a watched video pays.
    const float closesAfter = Roll(settings_.closeEarly) ? settings_.length / 2 : -1;
    showing = AdShowing{AdShowKind::RewardedVideo, settings_.length, closesAfter,
                        settings_.answer == AdSettings::Answer::Wait, settings_.link};
    Report(AdEvent::RewardedVideoAdOpened);
    Report(AdEvent::RewardedVideoAdStarted);
    AnswerAsSet();
}

// Settings may answer a shown ad at once; "wait" leaves it to the player.
void LocalAdNetwork::AnswerAsSet() {
    switch (settings_.answer) {
        case AdSettings::Answer::Watch:
            Answer(AdAnswer::Watched);
            break;
        case AdSettings::Answer::Close:
            Answer(AdAnswer::Closed);
            break;
        case AdSettings::Answer::Fail:
            Answer(AdAnswer::Failed);
            break;
        default:
            break;
    }
}

void LocalAdNetwork::Answer(AdAnswer answer) {
    if (!showing)
        return;
    // Copied because the reset destroys the original, whose kind and closing time are still needed
    // below.
    const AdShowing ad = *showing;
    showing.reset();
    if (ad.kind == AdShowKind::Interstitial) {
        if (answer == AdAnswer::Failed)
            Report(AdEvent::InterstitialAdShowFailed, {false, "the interstitial broke off"});
        else
            Report(AdEvent::InterstitialAdClosed);
        return;
    }
    // A video that stops early by itself pays nothing, however long it was watched.
    if (answer == AdAnswer::Watched && ad.closesAfter >= 0)
        answer = AdAnswer::Closed;
    switch (answer) {
        // The reward is reported before the close, so a handler for closing can already know
        // whether the player earned it. This is the one answer that pays.
        case AdAnswer::Watched:
            Report(AdEvent::RewardedVideoAdEnded);
            Report(AdEvent::RewardedVideoAdRewarded, {false, "DefaultRewardedVideo"});
            Report(AdEvent::RewardedVideoAdClosed);
            break;
        case AdAnswer::Closed:
            Report(AdEvent::RewardedVideoAdClosed);
            break;
        case AdAnswer::Failed:
            Report(AdEvent::RewardedVideoAdShowFailed, {false, "the video broke off"});
            break;
    }
    Load(AdUnit::RewardedVideo);
}

// A click leaves the ad showing, and the event is reported even when there is no link or it could
// not be opened.
void LocalAdNetwork::Click() {
    if (!showing)
        return;
    if (!showing->link.empty() && !LinkOpener::Current().Open(showing->link))
        engine::Log::Warning("The ad's link could not be opened: " + showing->link);
    if (showing->kind == AdShowKind::RewardedVideo)
        Report(AdEvent::RewardedVideoAdClicked, {false, "DefaultRewardedVideo"});
    else
        Report(AdEvent::InterstitialAdClicked);
}

// Only queues the event: the handler runs from a later step of Pump, not inside the caller. Events
// reach the handlers in the order they were staged.
void LocalAdNetwork::Report(AdEvent event, AdEventArgs args) {
    Command c;
    c.kind = Command::Kind::Report;
    c.event = event;
    c.args = std::move(args);
    staged.push_back(std::move(c));
}

void LocalAdNetwork::Load(AdUnit unit) {
    Command c;
    c.kind = Command::Kind::Load;
    c.unit = unit;
    staged.push_back(std::move(c));
}

// Returns 0 when commands are waiting, -1 when nothing is pending, and otherwise the time to the
// next load. With a load due at 12.5, a call at 12.0 gives 0.5, and one at 13.0 gives 0 instead of
// a negative number that would read as "nothing".
double LocalAdNetwork::SecondsUntilWork(double nowSeconds) const {
    if (!staged.empty())
        return 0;
    if (nextDueSeen < 0)
        return -1;
    return std::max(0.0, nextDueSeen - nowSeconds);
}

void LocalAdNetwork::Pump(double nowSeconds) {
    // Nothing asked and no load due: the worker has nothing to do this frame.
    if (staged.empty() && (nextDueSeen < 0 || nowSeconds < nextDueSeen))
        return;
    // The clock goes in ahead of the staged calls, so that loads among them count their latency
    // from this frame's time and not from that of an earlier Pump.
    Command clock;
    clock.kind = Command::Kind::Clock;
    clock.now = nowSeconds;
    if (!worker.joinable()) {
        Process(clock);
        // The commands are swapped out first because a handler may call back and stage more. Those
        // land in the emptied `staged` and wait for the next Pump, instead of growing the vector
        // under the loop.
        std::vector<Command> calls;
        calls.swap(staged);
        for (const Command& c : calls)
            Process(c);
        FireDueTimers();
        nextDueSeen = NextDue();
        return;
    }
    std::unique_lock lock(mutex);
    inbox.push_back(clock);
    for (Command& c : staged)
        inbox.push_back(std::move(c));
    staged.clear();
    // An empty inbox alone does not mean the work is finished, since the worker removes a command
    // before it runs it. Clearing `idle` makes the wait last until the worker has also fired the
    // due timers.
    idle = false;
    wake.notify_one();
    done.wait(lock, [this] { return idle && inbox.empty(); });
    nextDueSeen = sharedNextDue;
}

void LocalAdNetwork::WorkerLoop() {
    std::unique_lock lock(mutex);
    for (;;) {
        if (inbox.empty()) {
            // Due loads fire once the frame's calls are in, so a call with no latency
            // reports within the same hand-over.
            lock.unlock();
            FireDueTimers();
            lock.lock();
            // Commands may have arrived while the lock was released for the timers; they are
            // handled before the worker reports itself idle.
            if (!inbox.empty())
                continue;
            // Written under the lock and before `idle`, so the Pump that wakes up reads the due
            // time that belongs to this hand-over.
            sharedNextDue = NextDue();
            idle = true;
            done.notify_all();
            wake.wait(lock, [this] { return stopping || !inbox.empty(); });
            if (stopping)
                return;
            continue;
        }
        Command c = std::move(inbox.front());
        inbox.pop_front();
        // Released while the command runs, so handlers are not called with the inbox locked.
        lock.unlock();
        Process(c);
        lock.lock();
    }
}

// Due timers are taken out of the list before the first one finishes, because Finish may start a
// new timer and change the list. A retry added that way is looked at in the next pass, not in this
// one.
void LocalAdNetwork::FireDueTimers() {
    std::vector<Timer> due;
    for (auto it = timers.begin(); it != timers.end();) {
        if (it->due <= workerNow) {
            due.push_back(*it);
            it = timers.erase(it);
        } else {
            ++it;
        }
    }
    for (const Timer& t : due)
        Finish(t);
}

void LocalAdNetwork::Process(const Command& c) {
    switch (c.kind) {
        case Command::Kind::Clock:
            workerNow = c.now;
            break;
        case Command::Kind::Report:
            Send(c.event, c.args);
            break;
        case Command::Kind::Load: {
            // One load per unit runs at a time; a second request is dropped without an event of
            // its own. The checks below likewise drop a request for an interstitial or video that
            // is already there.
            const bool loading = std::any_of(timers.begin(), timers.end(),
                                             [&](const Timer& t) { return t.unit == c.unit; });
            if (loading)
                return;
            if (c.unit == AdUnit::Interstitial && interstitialReady.load(std::memory_order_acquire))
                return;
            if (c.unit == AdUnit::RewardedVideo &&
                rewardedAvailable.load(std::memory_order_acquire))
                return;
            StartLoad(c.unit, settings_.latency);
            break;
        }
    }
}

// The due time counts from the last clock command: a latency of 2 at time 10 is due at 12 and
// fires in the first Pump at or after that. With no latency it is due in the same Pump.
void LocalAdNetwork::StartLoad(AdUnit unit, double delay) {
    timers.push_back({unit, workerNow + delay});
}

void LocalAdNetwork::Finish(const Timer& t) {
    auto fills = [this](float chance) {
        if (chance <= 0)
            return false;
        if (chance >= 1)
            return true;
        return std::uniform_real_distribution<float>(0, 1)(fillDice) < chance;
    };
    switch (t.unit) {
        case AdUnit::Interstitial:
            if (fills(settings_.fillInterstitial)) {
                // The flag is set before the event goes out, so a handler that asks at once finds
                // the ad ready. The release store pairs with the acquire reads on the calling
                // side.
                interstitialReady.store(true, std::memory_order_release);
                Send(AdEvent::InterstitialAdReady, {});
            } else {
                Send(AdEvent::InterstitialAdLoadFailed, {false, "no fill"});
            }
            break;
        case AdUnit::RewardedVideo:
            // After a miss the next try waits at least REWARDED_RETRY_SECONDS, even with a shorter
            // latency, so a latency of 0 does not mean a new roll in each Pump.
            if (fills(settings_.fillRewarded)) {
                rewardedAvailable.store(true, std::memory_order_release);
                Send(AdEvent::RewardedVideoAvailabilityChanged, {true, ""});
            } else {
                // The network keeps trying by itself; nobody is told of a miss.
                StartLoad(AdUnit::RewardedVideo,
                          std::max<double>(settings_.latency, REWARDED_RETRY_SECONDS));
            }
            break;
        case AdUnit::Banner:
            if (fills(settings_.fillBanner)) {
                bannerLoaded.store(true, std::memory_order_release);
                Send(AdEvent::BannerAdLoaded, {});
            } else {
                Send(AdEvent::BannerAdLoadFailed, {false, "no fill"});
            }
            break;
    }
}

void LocalAdNetwork::Send(AdEvent event, const AdEventArgs& args) {
    const auto i = static_cast<size_t>(event);
    if (i >= handlers.size())
        return;
    std::lock_guard lock(callMutex);
    if (handlers[i])
        handlers[i](args);
}

// The earliest due time, or -1 when there are no timers. Due times of 7 and 5 give 7 first and
// then 5. The result goes to SecondsUntilWork and Pump, which take a negative value as no load
// pending.
double LocalAdNetwork::NextDue() const {
    double next = -1;
    for (const Timer& t : timers)
        next = next < 0 ? t.due : std::min(next, t.due);
    return next;
}

}  // namespace blendrix
