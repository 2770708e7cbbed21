/*
 * Adds up frame time on a clock and lets a break be prepared only when the clock, the rest
 * detector, the run and the ad all agree.
 */
#include "ads/AdBreakPolicy.h"

#include <algorithm>

namespace blendrix {

AdBreakPolicy::AdBreakPolicy() = default;

void AdBreakPolicy::Update(float unscaledDelta, bool tutorialDone) {
    const AdBreakTimes t = Times();
    longRest.afkDuration = t.afk;
    longRest.activeFromAFKDuration = t.backFromAfk;
    longRest.Update(unscaledDelta);
    // Also while a screen holds the time scale at 0.
    if (tutorialDone)
        clock += unscaledDelta;
}

bool AdBreakPolicy::CooldownOver() const {
    return clock > Times().cooldown && !longRest.IsLongRest();
}

void AdBreakPolicy::PrepareAtChainEnd(bool runAllows, bool interstitialReady) {
    if (runAllows && interstitialReady && CooldownOver())
        prepared = true;
}

void AdBreakPolicy::Reset() {
    prepared = false;
    clock = 0;
}

void AdBreakPolicy::AfterUseBooster() {
    prepared = false;
    // With the default cooldown of 300 a clock at 295 drops to 280, while one at 100 stays, so a
    // booster never brings a break nearer.
    clock = std::min(clock, Times().cooldown - BOOSTER_DISTANCE);
}

}  // namespace blendrix
