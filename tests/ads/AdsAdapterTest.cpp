/*
 * Checks how ad requests, shows and rewards behave when the test plays the SDK's part. The fixture
 * installs a fake SDK and a recording host, then puts an AdsManager into the scene; Start() hands
 * it its saved data, which brings up the adapter. A case sets the fake's readiness flags, asks for
 * an ad and sends events, which arrive from another thread but take effect when a frame runs.
 * Results are read from the fake's counters, the host's records and the adapter's state.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/AdsHost.h"
#include "ads/AdsManager.h"
#include "ads/IronSourceAdapter.h"
#include "engine/Time.h"
#include "platform/AdSdk.h"
#include "support/EngineFixture.h"

using namespace blendrix;

namespace {

// The mediation SDK as the adapter sees it; reports are sent from a thread of their own.
struct FakeSdk : AdSdk {
    // One slot per event, indexed by its enum value: a second Subscribe for an event replaces the
    // first, and Report skips a slot left empty.
    std::array<Handler, static_cast<size_t>(AdEvent::COUNT)> handlers;
    bool interstitialReady = false;
    bool videoAvailable = false;
    int interstitialLoads = 0;
    int interstitialShows = 0;
    int videoShows = 0;
    std::vector<AdBannerSide> bannerLoads;

    std::string PluginVersion() const override { return "fake"; }
    void Init(const std::string&, const std::vector<AdUnit>&) override {}
    void Subscribe(AdEvent e, Handler h) override { handlers[static_cast<size_t>(e)] = h; }
    void SetNetworkStateTracking(bool) override {}
    bool IsInterstitialReady() const override { return interstitialReady; }
    bool IsRewardedVideoAvailable() const override { return videoAvailable; }
    void LoadInterstitial() override { ++interstitialLoads; }
    void ShowInterstitial() override { ++interstitialShows; }
    void ShowRewardedVideo() override { ++videoShows; }
    void LoadBanner(AdBannerSide side) override { bannerLoads.push_back(side); }
    void DisplayBanner() override {}
    void HideBanner() override {}
    void OnApplicationPause(bool) override {}
    bool AdLeavesApp() const override { return true; }  // as a phone's

    // The events go out in list order on one thread, which is joined before the return, so the
    // list captured by reference outlives it. No frame runs in between, so the events of one call
    // wait for the same next frame.
    void Report(const std::vector<AdEvent>& events) {
        std::thread network([&] {
            for (AdEvent e : events) {
                if (const Handler& h = handlers[static_cast<size_t>(e)])
                    h(AdEventArgs{});
            }
        });
        network.join();
    }
};

struct RecordingHost : AdsHost {
    std::vector<std::string> views;
    // Starts true, so a case that reads false knows SetSessionFlag was called.
    bool sessionFlag = true;
    void TrackAdsView(AdsType t, const std::string& where) override {
        views.push_back(std::string(AdsTypeName(t)) + ":" + where);
    }
    void TrackAdsClick(AdsType) override {}
    void SetSessionFlag(bool v) override { sessionFlag = v; }
};

class AdsAdapterTest : public EngineFixture {
protected:
    // Both fakes go in before the manager is created, so that it cannot reach another SDK or host
    // first. The adapter does not exist until SetData is called, so adapter() needs Start() before
    // it.
    AdsAdapterTest() {
        IronSourceAdapter::UseSdk(&sdk);
        AdsManager::UseHost(&host);
        ads = Make("Ads")->AddComponent<AdsManager>();
    }
    void Start() {
        ads->SetData("");
        Frames(1);
    }
    IronSourceAdapter& adapter() { return *ads->Adapter(); }
    // Reports sent now are handled by the dispatcher in the next frame.
    void Report(const std::vector<AdEvent>& events) {
        sdk.Report(events);
        Frames(1);
    }

    FakeSdk sdk;
    RecordingHost host;
    AdsManager* ads = nullptr;
};

TEST_F(AdsAdapterTest, NothingReadyAnswersAtOnceOrNotAtAll) {
    // The same checks run before and after Start() on one manager; false has to come first, as
    // nothing here takes an adapter away again.
    for (bool started : {false, true}) {
        SCOPED_TRACE(started ? "adapter, nothing loaded" : "no adapter yet");
        if (started)
            Start();
        int calls = 0;
        bool result = true;
        EXPECT_FALSE(ads->ShowInterstitial(
            [&](bool r) {
                ++calls;
                result = r;
            },
            "changeState"));
        EXPECT_EQ(calls, 1) << "called exactly once, before ShowInterstitial returned";
        EXPECT_FALSE(result);
        // Both callbacks raise the same counter: the interstitial has already made it 1, so it
        // must still be 1 after a second of waiting.
        ads->ShowRewardVideo([&](bool) { ++calls; }, "playOn");
        Seconds(1);
        EXPECT_EQ(calls, 1) << "a video that cannot start never answers";
        EXPECT_FALSE(eng->SoundPaused());
        EXPECT_TRUE(host.views.empty());
        EXPECT_EQ(sdk.interstitialShows + sdk.videoShows, 0);
    }
}

TEST_F(AdsAdapterTest, RewardFollowsTheOrderOfReports) {
    using E = AdEvent;
    struct Case {
        const char* name;
        std::vector<AdEvent> reports;
        bool rewarded;
    };
    const Case cases[] = {
        {"closed without end", {E::RewardedVideoAdOpened, E::RewardedVideoAdClosed}, false},
        {"ended, closed",
         {E::RewardedVideoAdOpened, E::RewardedVideoAdEnded, E::RewardedVideoAdClosed},
         true},
        {"rewarded, closed",
         {E::RewardedVideoAdOpened, E::RewardedVideoAdRewarded, E::RewardedVideoAdClosed},
         true},
        {"reward after the close",
         {E::RewardedVideoAdOpened, E::RewardedVideoAdClosed, E::RewardedVideoAdRewarded},
         false},
        {"show failed", {E::RewardedVideoAdOpened, E::RewardedVideoAdShowFailed}, false},
        {"a second close answers nothing",
         {E::RewardedVideoAdOpened, E::RewardedVideoAdEnded, E::RewardedVideoAdClosed,
          E::RewardedVideoAdClosed},
         true},
    };
    Start();
    // The cases share one manager, so leftovers count too: the late reward of the fourth case must
    // not pay out in the fifth, whose show fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sdk.videoAvailable = true;
        // Read anew in each case because the count adds up: the second, third and last cases raise
        // it by one each.
        const int viewedBefore = ads->GetRewardAdsViewNumber();
        ads->SetDataChanged(false);
        // A list rather than one bool, so that a missing answer and a double one both show up as a
        // wrong size.
        std::vector<bool> answers;
        ads->ShowRewardVideo([&](bool r) { answers.push_back(r); }, "freeDiamond");
        EXPECT_TRUE(eng->SoundPaused());
        EXPECT_FALSE(host.sessionFlag) << "the player leaves the game screen for the ad";
        sdk.videoAvailable = false;
        Report(c.reports);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], c.rewarded);
        EXPECT_EQ(ads->GetRewardAdsViewNumber(), viewedBefore + (c.rewarded ? 1 : 0));
        EXPECT_EQ(ads->DataChanged(), c.rewarded);
        EXPECT_FALSE(eng->SoundPaused());
        EXPECT_FALSE(adapter().IsInterstitialShowing());
        // The fake host keeps the last value it got, so it is put back by hand; otherwise the next
        // case would pass on this one's false.
        host.sessionFlag = true;
    }
    EXPECT_EQ(host.views.back(), "RewardedVideo:freeDiamond");
}

TEST_F(AdsAdapterTest, ReportsOfOneFrameAreHandledInArrivalOrder) {
    using E = AdEvent;
    using S = BaseAdsAdapter::AdsLoadState;
    const std::pair<std::vector<AdEvent>, S> cases[] = {
        {{E::InterstitialAdLoadFailed, E::InterstitialAdReady}, S::Loaded},
        {{E::InterstitialAdReady, E::InterstitialAdLoadFailed}, S::Error},
    };
    Start();
    for (const auto& [reports, last] : cases) {
        // Sent through the SDK directly, as the fixture's Report would run the frame at once. The
        // table's order matters for the check before the frame: the first pass ends in Loaded and
        // the second expects Error, so the old state differs from the new one both times.
        sdk.Report(reports);
        EXPECT_NE(adapter().CurrentInterstitialLoadState(), last) << "nothing before the frame";
        Frames(1);
        EXPECT_EQ(adapter().CurrentInterstitialLoadState(), last);
    }
}

TEST_F(AdsAdapterTest, InterstitialLoopAsksOnlyWhenNothingShowsOrIsReady) {
    using E = AdEvent;
    Start();
    Seconds(11.9);
    EXPECT_EQ(sdk.interstitialLoads, 0) << "the first request comes 12 s after the start";
    Seconds(0.2);
    EXPECT_EQ(sdk.interstitialLoads, 1);
    Report({E::InterstitialAdReady});
    sdk.interstitialReady = true;
    Seconds(5);
    EXPECT_EQ(sdk.interstitialLoads, 1) << "no request while one is ready";

    EXPECT_TRUE(ads->ShowInterstitial([](bool) {}, "adBreak"));
    // Lowered so that a ready ad is not what holds the loop back for the next five seconds; the
    // open interstitial has to do it.
    sdk.interstitialReady = false;
    Report({E::InterstitialAdOpened});
    Seconds(5);
    EXPECT_EQ(sdk.interstitialLoads, 1) << "no request under an interstitial";
    Report({E::InterstitialAdClosed});
    Seconds(1.1);
    EXPECT_EQ(sdk.interstitialLoads, 2);

    sdk.videoAvailable = true;
    ads->ShowRewardVideo([](bool) {}, "playOn");
    sdk.videoAvailable = false;
    // The failed load leaves the loop free to ask again once the video is gone.
    Report({E::RewardedVideoAdOpened, E::InterstitialAdLoadFailed});
    Seconds(5);
    EXPECT_EQ(sdk.interstitialLoads, 2) << "no request under a rewarded video";
    Report({E::RewardedVideoAdClosed});
    Seconds(1.1);
    EXPECT_EQ(sdk.interstitialLoads, 3);
}

TEST_F(AdsAdapterTest, BannerLoadsAtTheTopOnlyForTopPositions) {
    using P = BannerPosition;
    // Center goes with the bottom, so top is the special case and bottom the rest.
    const std::pair<P, AdBannerSide> cases[] = {
        {P::Top, AdBannerSide::Top},           {P::TopLeft, AdBannerSide::Top},
        {P::TopRight, AdBannerSide::Top},      {P::Bottom, AdBannerSide::Bottom},
        {P::BottomLeft, AdBannerSide::Bottom}, {P::BottomRight, AdBannerSide::Bottom},
        {P::Center, AdBannerSide::Bottom},
    };
    Start();
    for (const auto& [position, side] : cases) {
        SCOPED_TRACE(static_cast<int>(position));
        Report({AdEvent::BannerAdLoadFailed});  // an Error load is retried, a loaded one is not
        ads->SetBannerPosition(position);
        ASSERT_FALSE(sdk.bannerLoads.empty());
        EXPECT_EQ(sdk.bannerLoads.back(), side);
    }
}

TEST_F(AdsAdapterTest, EnablingTwiceRunsOneLoopAndDisablingStopsIt) {
    Start();
    // Taken after Start(), so the banner and interstitial loops are already in it. Starting those
    // two again would make the count rise by three instead of one.
    const size_t running = scene().routines().RunningCount();
    adapter().StartAdsThread({true, true, true});
    EXPECT_EQ(scene().routines().RunningCount(), running + 1)
        << "only the video loop, which the SDK's own loading ends at its first check";
    EXPECT_TRUE(adapter().IsRequestLoopRunning(AdsType::Banner));
    adapter().StartAdsThread({false, true, false});
    EXPECT_FALSE(adapter().IsRequestLoopRunning(AdsType::Banner));
    EXPECT_TRUE(adapter().IsRequestLoopRunning(AdsType::Interstitial));
}

TEST_F(AdsAdapterTest, BannerRequestsWaitTheFirstDelayThenComeEverySixSeconds) {
    Start();
    ASSERT_EQ(sdk.bannerLoads.size(), 1u) << "setting the position at start loads once";
    // The failure is needed for the loop to ask again. Counted from here, 9.8 s is too early and
    // 10.1 s brings the request; after the next failure 15.6 s is too early and 16.1 s is past the
    // pass at 16 s.
    Report({AdEvent::BannerAdLoadFailed});
    Seconds(9.8);
    EXPECT_EQ(sdk.bannerLoads.size(), 1u);
    Seconds(0.3);
    EXPECT_EQ(sdk.bannerLoads.size(), 2u) << "the loop's first request at 10 s";
    Report({AdEvent::BannerAdLoadFailed});
    Seconds(5.5);
    EXPECT_EQ(sdk.bannerLoads.size(), 2u);
    Seconds(0.5);
    EXPECT_EQ(sdk.bannerLoads.size(), 3u) << "the next pass 6 s later";
}

TEST_F(AdsAdapterTest, LoopsStandStillAtTimeScaleZeroWhileReportsRun) {
    Start();
    engine::Time::SetTimeScale(0);
    // Well over the 12 s delay: had the loop counted this time, a request would be there. Frames
    // still run, which is why the report below is handled.
    Seconds(30);
    EXPECT_EQ(sdk.interstitialLoads, 0);
    Report({AdEvent::InterstitialAdReady});
    EXPECT_EQ(adapter().CurrentInterstitialLoadState(), BaseAdsAdapter::AdsLoadState::Loaded);
    engine::Time::SetTimeScale(1);
    // Takes back the Loaded state set above, so that the loop has a reason to ask when its delay
    // is over.
    Report({AdEvent::InterstitialAdLoadFailed});
    Seconds(12.1);
    EXPECT_EQ(sdk.interstitialLoads, 1) << "the 12 s count only ran on game time";
}

TEST_F(AdsAdapterTest, RecordKeepsTheCounterAndStartsTheAdapterOnce) {
    ads->SetData(R"({"RewardAdsViewed":4})");
    EXPECT_EQ(ads->GetRewardAdsViewNumber(), 4);
    EXPECT_FALSE(ads->DataChanged());
    IronSourceAdapter* first = ads->Adapter();
    // A record that is no object, holds a negative count or cannot be parsed gives a count of 0
    // and marks the data as changed, so the -3 is not carried on.
    for (const char* bad : {"[]", R"({"RewardAdsViewed":-3})", "not json", ""}) {
        SCOPED_TRACE(bad);
        ads->SetData(bad);
        EXPECT_EQ(ads->GetRewardAdsViewNumber(), 0);
        EXPECT_TRUE(ads->DataChanged());
    }
    EXPECT_EQ(ads->Adapter(), first) << "a second Init makes no second adapter";
    EXPECT_EQ(ads->GetData().dump(), R"({"RewardAdsViewed":0})");
}

}  // namespace
