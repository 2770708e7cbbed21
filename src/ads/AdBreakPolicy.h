#pragma once

#include <functional>

#include "ads/LongRestHandler.h"

namespace blendrix {

// The three remote lengths the decision reads; the defaults are the in-app ones.
struct AdBreakTimes {
    float cooldown = 300;    // seconds between two ad breaks
    float afk = 59;          // seconds without a merge that start a long rest
    float backFromAfk = 29;  // seconds after the first merge that end it
};

// Decides when a run may be interrupted by an ad break; nothing else does. It keeps the
// ad clock (real seconds since the last ad break or reset, counted once the tutorial is
// done), the long-rest detector, the cooldown test and the booster's lowering of the
// clock, and the break prepared at the end of a merge chain. Who shows the screen is
// not its business: the game controller asks, and tells the screens.
//
// Order within a frame: Update (the clock and the detector) runs in the game controller's
// Update; the chain ends, screens and ads that reset the clock run after it.
class AdBreakPolicy {
public:
    AdBreakPolicy();

    // Where the remote lengths come from; read at every use (a fetch may land mid-run).
    void UseTimes(std::function<AdBreakTimes()> source) { times = std::move(source); }

    // Once per frame, with the unscaled frame time.
    void Update(float unscaledDelta, bool tutorialDone);
    // Every merge chain's end: a break is prepared when the run allows one (a restored
    // run), an interstitial is ready, the clock is past the cooldown and the player is
    // not resting. A prepared break waits for the next chain end in play.
    void PrepareAtChainEnd(bool runAllows, bool interstitialReady);
    bool Prepared() const { return prepared; }
    void DropPrepared() { prepared = false; }
    // The clock is past the cooldown (strictly) and the player is not resting.
    bool CooldownOver() const;

    // An ad was shown, a prompt closed or a run reset or ended: the clock starts again.
    void Reset();
    // A remove or swap booster was carried out: a break stays at least 20 s away.
    void AfterUseBooster();
    // The app came back to the foreground: it counts as a long rest at once.
    void OnResume() { longRest.OnResume(); }
    // The end of a merge chain, for the long-rest detector.
    void OnMerge() { longRest.OnMerge(); }
    // A new or restored run.
    void ResetLongRest() { longRest.Reset(); }

    float DurationFromAdBreak() const { return clock; }
    void SetDurationFromAdBreak(float seconds) { clock = seconds; }
    const LongRestHandler& LongRest() const { return longRest; }

    static constexpr float BOOSTER_DISTANCE = 20;

private:
    AdBreakTimes Times() const { return times ? times() : AdBreakTimes{}; }

    std::function<AdBreakTimes()> times;
    LongRestHandler longRest;
    float clock = 0;
    bool prepared = false;
};

}  // namespace blendrix
