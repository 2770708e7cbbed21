/*
 * Checks which analytics events reach the service, in what order and in what form, using a
 * recorder that turns each call into a line of text. Some events go straight to the service
 * through static calls, while others pass through the tracking manager, which drops them until the
 * dependency check has succeeded. That check stays pending until the test finishes it, and its
 * result is acted on only in a later frame on the main thread. The fixture therefore leads each
 * test through the same steps: start, finish the check, run a frame, send.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "platform/MemoryPreferenceStore.h"
#include "services/FirebaseInstance.h"
#include "services/GameDataEventLog.h"
#include "services/GameEventLog.h"
#include "services/TrackingManager.h"
#include "support/EngineFixture.h"
#include "support/RecordingAnalytics.h"

using namespace blendrix;

namespace {

class AnalyticsEventsTest : public EngineFixture {
protected:
    AnalyticsEventsTest() {
        TrackingManager::UseService(&analytics);
        GameData::UseStore(&store);
    }
    // Members of this class are destroyed before those of the base, so without the reset the scene
    // would outlive the recorder and the store.
    ~AnalyticsEventsTest() override {
        GameData::UseStore(nullptr);
        eng.reset();  // the scene and its sinks go before the service they point at
    }
    // The fan-out as the scene holds it, started (its check now waits).
    TrackingManager& Tracking() {
        auto* tm = Make(TrackingManager::ObjectName())->AddComponent<TrackingManager>();
        Frames(1);
        return *tm;
    }

    RecordingAnalytics analytics;
    MemoryPreferenceStore store;
};

TEST_F(AnalyticsEventsTest, DurationBucketsRoundToTheNearerListedMinuteTiesUp) {
    const struct {
        float seconds;
        // Ninety seconds lie midway between 1 and 2 minutes and go up to 2; 7 minutes likewise go
        // up to 8, while 13 are nearer to 12. Times below a minute count as 1. From 60 minutes on
        // there is no bucket, although 59 still rounds to 60.
        std::optional<int> bucket;
    } cases[] = {{90, 2},
                 {100, 2},
                 {20, 1},
                 {0, 1},
                 {7 * 60, 8},
                 {61 * 60, std::nullopt},
                 {60 * 60, std::nullopt},
                 {59 * 60, 60},
                 {13 * 60, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(GameEventLog::DurationBucket(c.seconds), c.bucket) << c.seconds << " s";

    GameEventLog::LogGameDuration(90);
    // Has no bucket and so sends nothing, which leaves the single line for 90 seconds.
    GameEventLog::LogGameDuration(61 * 60);
    EXPECT_EQ(analytics.lines, std::vector<std::string>{"event game_play_duration_2"});
}

TEST_F(AnalyticsEventsTest, MilestonesOnlyAtListedCounts) {
    for (int session : {4, 5, 6, 500, 501})
        GameEventLog::LogSession(session);
    GameDataEventLog listener;
    GameData::UseListener(&listener);
    // Three interstitial and two video clicks take turns. The event for 5 can only appear if both
    // kinds feed one shared count.
    for (int click = 0; click < 5; ++click)
        click % 2 == 0 ? GameData::OnIntersClicks() : GameData::OnVidClicks();
    // Detached before the local listener goes out of scope, since GameData would otherwise keep a
    // pointer to it.
    GameData::UseListener(nullptr);
    EXPECT_EQ(analytics.lines,
              (std::vector<std::string>{"event user_play_SS5", "event user_play_SS500",
                                        "event user_click_ad_3", "event user_click_ad_5"}));
}

TEST_F(AnalyticsEventsTest, TapAndDragAreReportedOncePerProcess) {
    for (int i = 0; i < 3; ++i) {
        GameEventLog::LogUseTap();
        GameEventLog::LogUseDrag();
    }
    EXPECT_EQ(analytics.lines, (std::vector<std::string>{"event user_tap", "event user_drag"}));
}

TEST_F(AnalyticsEventsTest, BeforeTheServiceIsReadyTrackedEventsAreLostDirectOnesKept) {
    TrackingManager& tm = Tracking();
    // Starting the manager begins exactly one check, which is still unanswered here.
    ASSERT_EQ(analytics.pending.size(), 1u);
    EXPECT_TRUE(FirebaseInstance::sIsInitializing());
    // Dropped for good and not held back: after the check succeeds, the final list has useHammer
    // only once, from the second call.
    tm.TrackEvent("useHammer");
    GameEventLog::LogStartAdbreak();
    EXPECT_EQ(analytics.lines, std::vector<std::string>{"event start_ad_break"});

    // The check ends on a worker; the rest waits for the main thread.
    std::thread worker([this] { analytics.Finish(DependencyStatus::Available); });
    worker.join();
    EXPECT_TRUE(FirebaseInstance::HasInstance());
    // The instance exists as soon as the worker is done, but the sink becomes ready only when the
    // main thread runs its next frame. Scene code is thus not called from the worker.
    EXPECT_FALSE(tm.Analytics[0]->InitSuccess());
    Frames(1);
    EXPECT_TRUE(tm.Analytics[0]->InitSuccess());
    EXPECT_FALSE(FirebaseInstance::sIsInitializing());
    tm.TrackEvent("useHammer");
    EXPECT_EQ(analytics.lines, (std::vector<std::string>{"event start_ad_break", "collection on",
                                                         "event login", "event useHammer"}));
}

TEST_F(AnalyticsEventsTest, AFailedCheckKeepsDroppingAndLeavesTheWaiterQueued) {
    TrackingManager& tm = Tracking();
    analytics.Finish(DependencyStatus::Unavailable);
    Frames(1);
    tm.TrackEvent("useSpanner");
    EXPECT_TRUE(analytics.lines.empty());
    EXPECT_TRUE(Logged("Could not resolve all analytics dependencies: Unavailable"));
    // The manager's own callback is still queued after the failure, although no check is running
    // any more.
    EXPECT_EQ(FirebaseInstance::WaitingCount(), 1u);
    EXPECT_FALSE(FirebaseInstance::sIsInitializing());

    // A later attempt that succeeds runs the old waiter first, then the new one.
    std::vector<int> order;
    // Starts a new check. Its success also serves the manager's callback from the failed attempt,
    // so the sink becomes ready without asking again.
    FirebaseInstance::ChecAndTryInit([&] { order.push_back(2); });
    analytics.Finish(DependencyStatus::Available);
    Frames(1);
    EXPECT_TRUE(tm.Analytics[0]->InitSuccess());
    EXPECT_EQ(order, std::vector<int>{2});
    // No frame is run before the next check, so the callback must have been called inside this
    // call.
    FirebaseInstance::ChecAndTryInit([&] { order.push_back(3); });
    EXPECT_EQ(order, (std::vector<int>{2, 3})) << "once ready, a callback runs at once";
}

TEST_F(AnalyticsEventsTest, ParametersReachTheServiceTyped) {
    TrackingManager& tm = Tracking();
    analytics.Finish(DependencyStatus::Available);
    Frames(1);
    tm.TrackEvent("typed", AnalyticsParams{{"text", std::string("a b")},
                                           {"i32", int32_t{-7}},
                                           {"i64", int64_t{1} << 40},
                                           {"f", 0.5f},
                                           {"d", 2.25},
                                           {"flag", true}});
    tm.TrackAdsView(TrackingManager::ADS_REWARDED_VIDEO, {{"location", std::string("playOn")}});
    // No ad kind has the number 3. The five lines in the end are collection on, login, the typed
    // event, the reward view and the banner click.
    tm.TrackAdsView(3, {});
    tm.TrackAdsClick(TrackingManager::ADS_BANNER);
    EXPECT_EQ(analytics.lines.back(), "event ADS_BANNER_CLICK");
    EXPECT_TRUE(analytics.Has("event ADS_REWARD location=playOn"));
    // The recorder ends whole numbers with i and floating ones with d. The float arrives as a
    // double, and the flag as the word true.
    EXPECT_TRUE(
        analytics.Has("event typed text=a b i32=-7i i64=1099511627776i f=0.500000d "
                      "d=2.250000d flag=true"));
    EXPECT_EQ(analytics.lines.size(), 5u) << "an unknown ad kind sends nothing";
}

}  // namespace
