#pragma once

#include <memory>
#include <vector>

#include "services/FirebaseRemoteConfigMgr.h"

namespace blendrix {

class AdBreakPolicy;

// The ad breaks a player of the bot's pace would see, worked out beside a run by the
// game's own rule (AdBreakPolicy) for several cooldowns at once. The game interrupts only
// a run restored at launch (a fresh run never), so these are a restored run's; an
// interstitial counts as always ready. The run on the model is not held up: a break's
// own seconds are not in the run's time. The policies step at the run's events (a chain's
// end, a booster, an interstitial) by the real time since the last one, not every frame:
// only those moments read or change them.
class AdTally {
public:
    // The remote lengths of `remote`, with each of `cooldowns` in turn.
    AdTally(const FirebaseRemoteConfigMgr::Fields& remote, const std::vector<float>& cooldowns);
    ~AdTally();

    void OnFrame(float unscaledDelta);
    // A merge chain's end (ModelRunListener's): a break prepared there shows unless a
    // compliment comes first; it starts the ad clock again.
    void OnChainEnd(bool playing, bool complimentDue);
    void OnBoosterUsed();
    // The ad clock starts again: an interstitial a screen showed (the compliment's, on the
    // way out), or the continue's video where the remote value says it does.
    void RestartClock();

    // Ad breaks so far with the `index`-th cooldown.
    int AdBreaks(size_t index) const { return breaks[index]; }
    size_t Count() const { return breaks.size(); }

private:
    void CatchUp();

    std::vector<std::unique_ptr<AdBreakPolicy>> policies;
    double pending = 0;  // real seconds not yet stepped
    std::vector<int> breaks;
};

}  // namespace blendrix
