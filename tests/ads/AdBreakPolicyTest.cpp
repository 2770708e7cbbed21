/*
 * Checks when a player counts as resting and when an ad break may be prepared. The handler tests
 * drive LongRestHandler with small time steps, merges and returns, and look at whether the rest
 * holds. The policy tests mostly set the break clock directly, so they needn't step through
 * minutes of play. Tables of named cases run each row on a fresh object, with the name traced on
 * failure.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ads/AdBreakPolicy.h"
#include "ads/LongRestHandler.h"

using namespace blendrix;

namespace {

// Steps of 1/60 s, as the frame loop feeds the detector.
void Idle(LongRestHandler& h, float seconds) {
    // Adding 0.5 rounds to the nearest step, so a product that lands just under a whole number in
    // float doesn't lose one.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
        h.Update(1.0f / 60);
}

TEST(LongRestHandlerTest, IdleMergeAndResume) {
    struct Case {
        const char* name;
        std::function<void(LongRestHandler&)> play;
        bool longRest;
    };
    // The rows bracket two limits: 59 s without a merge starts a rest, and 29 s after a merge ends
    // it. Staying 0.1 s (6 steps) to either side leaves room for rounding in the summed steps.
    const Case cases[] = {
        {"58.9 s idle", [](LongRestHandler& h) { Idle(h, 58.9f); }, false},
        {"59.1 s idle", [](LongRestHandler& h) { Idle(h, 59.1f); }, true},
        {"a merge restarts the idle count",
         [](LongRestHandler& h) {
             // 100 s in total, well past 59, but no single stretch between merges reaches it.
             Idle(h, 50);
             h.OnMerge();
             Idle(h, 50);
         },
         false},
        {"rest, merge, 28.9 s",
         [](LongRestHandler& h) {
             // The merge alone doesn't end the rest; it still holds 28.9 s later.
             Idle(h, 60);
             h.OnMerge();
             Idle(h, 28.9f);
         },
         true},
        {"rest, merge, 29.1 s",
         [](LongRestHandler& h) {
             Idle(h, 60);
             h.OnMerge();
             Idle(h, 29.1f);
         },
         false},
        {"a return starts a rest at once", [](LongRestHandler& h) { h.OnResume(); }, true},
        {"return, merge, 29.1 s",
         [](LongRestHandler& h) {
             h.OnResume();
             Idle(h, 100);  // still resting: only a merge starts the way back
             h.OnMerge();
             Idle(h, 29.1f);
         },
         false},
        {"reset ends a rest",
         [](LongRestHandler& h) {
             // Unlike a merge, Reset ends the rest with no waiting time.
             Idle(h, 60);
             h.Reset();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LongRestHandler h;
        c.play(h);
        EXPECT_EQ(h.IsLongRest(), c.longRest);
    }
}

// During the way back only the time since the merge grows. The idle count stays at 0, so the same
// seconds aren't counted towards a new rest.
TEST(LongRestHandlerTest, IdleTimeStandsStillWhileComingBack) {
    LongRestHandler h;
    Idle(h, 60);
    h.OnMerge();
    Idle(h, 10);
    EXPECT_FLOAT_EQ(h.LastTimeMerge(), 0);
    // A tolerance, because 600 float steps of 1/60 s don't add up to exactly 10.
    EXPECT_NEAR(h.TimeFromLongRest(), 10, 0.01);
}

constexpr float COOLDOWN = 300;

// A policy with fixed times whose break clock already stands at `clock` seconds.
AdBreakPolicy Policy(float clock) {
    AdBreakPolicy p;
    p.UseTimes([] { return AdBreakTimes{COOLDOWN, 59, 29}; });
    p.SetDurationFromAdBreak(clock);
    return p;
}

TEST(AdBreakPolicyTest, PreparedOnlyWhenEveryGateIsOpen) {
    struct Case {
        const char* name;
        float clock;
        bool runAllows, ready, resting;
        bool prepared;
    };
    // Each row after the first closes a single gate and leaves the others open, so a failure
    // points at that gate. The cooldown row sits exactly on 300, which must not yet count as over.
    const Case cases[] = {
        {"all open", COOLDOWN + 1, true, true, false, true},
        {"at the cooldown: strictly past it", COOLDOWN, true, true, false, false},
        {"a fresh run", COOLDOWN + 1, false, true, false, false},
        {"no interstitial", COOLDOWN + 1, true, false, false, false},
        {"resting", COOLDOWN + 1, true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdBreakPolicy p = Policy(c.clock);
        // A return starts a rest at once, which saves stepping through 59 s of idling.
        if (c.resting)
            p.OnResume();
        p.PrepareAtChainEnd(c.runAllows, c.ready);
        EXPECT_EQ(p.Prepared(), c.prepared);
    }
}

TEST(AdBreakPolicyTest, ClockCountsAfterTheTutorialAndBoostersPullItBack) {
    AdBreakPolicy p = Policy(0);
    p.Update(2, false);
    EXPECT_FLOAT_EQ(p.DurationFromAdBreak(), 0) << "not during the tutorial";
    p.Update(2, true);
    EXPECT_FLOAT_EQ(p.DurationFromAdBreak(), 2);

    // Past the cooldown, a booster pulls the clock back to 20 s short of it: 340 becomes 280. A
    // clock already below that, such as 10, is left alone and not raised.
    const std::pair<float, float> cases[] = {{COOLDOWN + 40, COOLDOWN - 20}, {10, 10}};
    for (auto [before, after] : cases) {
        SCOPED_TRACE(before);
        p = Policy(before);
        // In the first case this prepares a break, so the check below sees it dropped; at 10 s
        // there is none to drop.
        p.PrepareAtChainEnd(true, true);
        p.AfterUseBooster();
        EXPECT_FLOAT_EQ(p.DurationFromAdBreak(), after);
        EXPECT_FALSE(p.Prepared()) << "a booster drops a prepared break";
    }
    // One second past the cooldown, so Reset has both a running clock and a prepared break to
    // clear.
    p = Policy(COOLDOWN + 1);
    p.PrepareAtChainEnd(true, true);
    p.Reset();
    EXPECT_FLOAT_EQ(p.DurationFromAdBreak(), 0);
    EXPECT_FALSE(p.Prepared());
}

TEST(AdBreakPolicyTest, RemoteLengthsAreReadAtEachUse) {
    float cooldown = 100;
    AdBreakPolicy p;
    // Captured by reference, so the assignment below reaches the policy without another UseTimes
    // call.
    p.UseTimes([&] { return AdBreakTimes{cooldown, 59, 29}; });
    p.SetDurationFromAdBreak(150);
    EXPECT_TRUE(p.CooldownOver());
    // The clock stays at 150 s: past a cooldown of 100, but short of 200.
    cooldown = 200;  // a fetch that lands mid-run
    EXPECT_FALSE(p.CooldownOver());
}

}  // namespace
