/*
 * Steps one ad-break policy per cooldown through the same run and counts the breaks each would
 * show. OnFrame only gathers time; the other events first hand it to the policies through CatchUp
 * and then apply their effect. `policies` and `breaks` share one index.
 */
#include "sim/AdTally.h"

#include "ads/AdBreakPolicy.h"

namespace blendrix {

AdTally::AdTally(const FirebaseRemoteConfigMgr::Fields& remote, const std::vector<float>& cooldowns)
    : breaks(cooldowns.size(), 0) {
    for (float cooldown : cooldowns) {
        auto policy = std::make_unique<AdBreakPolicy>();
        const AdBreakTimes times{cooldown, remote.afkDuration, remote.activeFromAFKDuration};
        // The lambda keeps its own copy of the times, so `remote` need not outlive the
        // constructor.
        policy->UseTimes([times] { return times; });
        policies.push_back(std::move(policy));
    }
}

AdTally::~AdTally() = default;

void AdTally::OnFrame(float unscaledDelta) {
    pending += unscaledDelta;
}

void AdTally::CatchUp() {
    for (auto& p : policies)
        p->Update(static_cast<float>(pending), true);
    pending = 0;
}

void AdTally::OnChainEnd(bool playing, bool complimentDue) {
    CatchUp();
    for (size_t i = 0; i < policies.size(); ++i) {
        AdBreakPolicy& p = *policies[i];
        p.OnMerge();
        p.PrepareAtChainEnd(true, true);
        if (!playing || !p.Prepared())
            continue;
        // Dropped even when a compliment takes its place; that break is then neither counted nor
        // followed by a reset here.
        p.DropPrepared();
        if (complimentDue)
            continue;
        ++breaks[i];
        p.Reset();  // when the break's screen returns
    }
}

void AdTally::OnBoosterUsed() {
    CatchUp();
    for (auto& p : policies)
        p->AfterUseBooster();
}

void AdTally::RestartClock() {
    CatchUp();
    for (auto& p : policies)
        p->Reset();
}

}  // namespace blendrix
