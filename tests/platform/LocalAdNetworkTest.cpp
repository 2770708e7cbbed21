/*
 * Plays an ad network through simulated time and checks the reports it sends, then checks how
 * AdSettings accepts, refuses and layers its values. The network tests build a LocalAdNetwork from
 * a settings list, attach a Recorder, call Init and then advance the clock with Pump, whose
 * argument is the current time in seconds. Reports may come from the network's own thread, so the
 * Recorder guards its list with a mutex, and two of the tests repeat their steps in both threading
 * modes. No test sleeps, because a report that is due has arrived when Pump returns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "platform/AdSettings.h"
#include "platform/LocalAdNetwork.h"

using namespace blendrix;

namespace {

// Listens to every report and notes which thread sent it.
struct Recorder {
    // Walks the AdEvent values by number, so they must run from 0 to COUNT without gaps. The
    // handlers keep this object's address, which stays good because the mutex member makes it
    // impossible to copy or move.
    explicit Recorder(LocalAdNetwork& n) {
        for (int i = 0; i < static_cast<int>(AdEvent::COUNT); ++i) {
            const auto e = static_cast<AdEvent>(i);
            n.Subscribe(e, [this, e](const AdEventArgs&) {
                std::lock_guard lock(mutex);
                events.emplace_back(AdEventName(e));
                if (std::this_thread::get_id() == mainThread)
                    ++onMainThread;
            });
        }
    }
    // What arrived since the last call.
    std::vector<std::string> Take() {
        // The exchange leaves the list empty, so each check sees only the reports since the one
        // before.
        std::lock_guard lock(mutex);
        return std::exchange(events, {});
    }
    std::mutex mutex;
    std::vector<std::string> events;
    int onMainThread = 0;
    // Taken when the recorder is constructed, so it must be made on the test's thread for the
    // count to mean anything.
    std::thread::id mainThread = std::this_thread::get_id();
};

// Starts from the default settings, so keys not named in the list keep their defaults.
AdSettings With(const std::string& list) {
    AdSettings s;
    s.ApplyList(list);
    return s;
}

constexpr LocalAdNetwork::Threading BOTH[] = {LocalAdNetwork::Threading::Worker,
                                              LocalAdNetwork::Threading::Inline};

const char* Name(LocalAdNetwork::Threading t) {
    return t == LocalAdNetwork::Threading::Worker ? "worker" : "inline";
}

// Inline (the browser's) reports the same events at the same Pump, only from the caller.
TEST(LocalAdNetworkTest, ReportsComeFromItsThreadAtTheLatencyDuringPump) {
    for (const LocalAdNetwork::Threading threading : BOTH) {
        SCOPED_TRACE(Name(threading));
        LocalAdNetwork net(With("latency=1"), threading);
        Recorder rec(net);
        // The rewarded video starts loading from Init alone, while the interstitial needs its own
        // load call. The banner is only named here and never loaded, so no banner report is
        // expected below.
        net.Init("key", {AdUnit::RewardedVideo, AdUnit::Interstitial, AdUnit::Banner});
        net.LoadInterstitial();
        net.Pump(0);
        // With a latency of 1 second counted from the Pump at 0, nothing is due at 0.99 and both
        // loads are due at 1.0.
        net.Pump(0.99);
        EXPECT_TRUE(rec.Take().empty());
        EXPECT_FALSE(net.IsRewardedVideoAvailable());
        net.Pump(1.0);
        // Pump returns once the worker has sent what was due: no sleeping, no polling.
        EXPECT_EQ(rec.Take(), (std::vector<std::string>{"RewardedVideoAvailabilityChanged",
                                                        "InterstitialAdReady"}));
        EXPECT_TRUE(net.IsRewardedVideoAvailable());
        EXPECT_TRUE(net.IsInterstitialReady());
        if (threading == LocalAdNetwork::Threading::Worker)
            EXPECT_EQ(rec.onMainThread, 0) << "every report comes from the network's own thread";
        else
            EXPECT_EQ(rec.onMainThread, 2) << "inline, the caller's thread reports";
    }
}

TEST(LocalAdNetworkTest, SettingsChooseWhatAShownVideoReports) {
    struct Case {
        const char* settings;
        AdAnswer answer;
        std::vector<std::string> reports;
    };
    const std::string opened = "RewardedVideoAdOpened", started = "RewardedVideoAdStarted",
                      closed = "RewardedVideoAdClosed", gone = "RewardedVideoAvailabilityChanged";
    // Showing uses up the loaded video, so each list begins with the availability change. A failed
    // answer ends with the failure and no closing report. closeEarly=1 turns a watched answer into
    // a closed one without reward, and answer=watch does the reverse by overruling the Closed that
    // is passed in.
    const Case cases[] = {
        {"latency=0",
         AdAnswer::Watched,
         {gone, opened, started, "RewardedVideoAdEnded", "RewardedVideoAdRewarded", closed}},
        {"latency=0", AdAnswer::Closed, {gone, opened, started, closed}},
        {"latency=0", AdAnswer::Failed, {gone, opened, started, "RewardedVideoAdShowFailed"}},
        {"latency=0,closeEarly=1", AdAnswer::Watched, {gone, opened, started, closed}},
        {"latency=0,failShow=1", AdAnswer::Watched, {gone, "RewardedVideoAdShowFailed"}},
        {"latency=0,answer=watch",
         AdAnswer::Closed,
         {gone, opened, started, "RewardedVideoAdEnded", "RewardedVideoAdRewarded", closed}},
    };
    for (const Case& c : cases) {
        for (const LocalAdNetwork::Threading threading : BOTH) {
            SCOPED_TRACE(std::string(c.settings) + ", " + Name(threading));
            LocalAdNetwork net(With(c.settings), threading);
            Recorder rec(net);
            net.Init("key", {AdUnit::RewardedVideo});
            net.Pump(0);
            ASSERT_TRUE(net.IsRewardedVideoAvailable());
            // Drops the report of the first video becoming available, which belongs to loading and
            // not to the show under test.
            rec.Take();
            net.ShowRewardedVideo();
            // Called even when failShow=1 has already refused the show, where it must add no
            // report.
            net.Answer(c.answer);
            EXPECT_EQ(net.Showing(), nullptr);
            net.Pump(0.1);
            // The full list is compared, so a missing, repeated or misplaced report fails the
            // case.
            std::vector<std::string> expected = c.reports;
            expected.push_back(gone);  // with no latency the next video is there at once
            EXPECT_EQ(rec.Take(), expected);
            EXPECT_TRUE(net.IsRewardedVideoAvailable()) << "the next video loads by itself";
        }
    }
}

TEST(LocalAdNetworkTest, NoFillFailsInterstitialsAndBannersAndHidesVideos) {
    LocalAdNetwork net(With("fill=0,latency=0"));
    Recorder rec(net);
    net.Init("key", {AdUnit::RewardedVideo});
    net.LoadInterstitial();
    net.LoadBanner(AdBannerSide::Top);
    // The rewarded video misses too, but it was not available before, so there is no change to
    // report.
    net.Pump(0);
    EXPECT_EQ(rec.Take(),
              (std::vector<std::string>{"InterstitialAdLoadFailed", "BannerAdLoadFailed"}));
    net.ShowInterstitial();
    // The first attempt missed at 0, so this is the moment the retry falls due. With fill=0 it
    // misses again.
    net.Pump(LocalAdNetwork::REWARDED_RETRY_SECONDS);
    EXPECT_EQ(rec.Take(), std::vector<std::string>{"InterstitialAdShowFailed"})
        << "a missed video is retried without a word";
    EXPECT_FALSE(net.IsRewardedVideoAvailable());
}

TEST(AdSettingsTest, ValuesOutOfRangeOrUnknownKeepTheDefaults) {
    std::vector<std::string> warnings;
    // The sink refers to the local vector, so the former sink must be back before this test ends.
    // Nothing between the two calls leaves the test early.
    auto previous = engine::Log::SetSink(
        [&](engine::LogLevel, std::string_view m) { warnings.emplace_back(m); });
    const AdSettings d;
    const AdSettings s = With(
        "latency=2.5,fillRewarded=0.5,length=61,failShow=-1,bogus=1,answer=maybe,closeEarly=x,seed="
        "9");
    engine::Log::SetSink(std::move(previous));
    EXPECT_FLOAT_EQ(s.latency, 2.5f);
    EXPECT_FLOAT_EQ(s.fillRewarded, 0.5f);
    EXPECT_EQ(s.seed, 9u);
    EXPECT_FLOAT_EQ(s.length, d.length);
    EXPECT_FLOAT_EQ(s.failShow, d.failShow);
    EXPECT_FLOAT_EQ(s.closeEarly, d.closeEarly);
    EXPECT_EQ(s.answer, d.answer);
    // One warning for each refused entry: length=61, failShow=-1, bogus=1, answer=maybe and
    // closeEarly=x. The three accepted ones cause none.
    EXPECT_EQ(warnings.size(), 5u);
}

TEST(AdSettingsTest, TheAdsLinkIsAWebAddressOrNone) {
    // The scheme is matched without regard to case and something must follow it. Other schemes, a
    // bare host name and a link containing a space are refused.
    const std::pair<const char*, bool> cases[] = {
        {"https://sponsor.example/game?id=1", true},
        {"HTTP://sponsor.example", true},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"sponsor.example", false},
        {"https://sponsor.example/a b", false},
    };
    // This switch is global, so it must be turned on again below. The loop uses EXPECT and not
    // ASSERT, so a failed case cannot return before that.
    engine::Log::SetEnabled(false);
    for (const auto& [link, taken] : cases) {
        SCOPED_TRACE(link);
        AdSettings s;
        EXPECT_EQ(s.Set("link", link, "test"), taken);
        // A refused link leaves the field as it was, which is empty in fresh settings.
        EXPECT_EQ(s.link, taken ? link : "");
    }
    engine::Log::SetEnabled(true);
}

TEST(AdSettingsTest, DataFolderFileThenOptionOnTop) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("blendrix-ads-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // Resolve reads it.
    std::ofstream(dir / AdSettings::FILE_NAME)
        << R"({"latency": 3, "fill": 0.25, "answer": "close"})";
    const AdSettings fromFile = AdSettings::Resolve(dir.string(), "", false);
    EXPECT_FLOAT_EQ(fromFile.latency, 3);
    EXPECT_FLOAT_EQ(fromFile.fillInterstitial, 0.25f);
    EXPECT_EQ(fromFile.answer, AdSettings::Answer::Close);
    // The option replaces the file's latency of 3 with 0, while the file's fill of 0.25 still wins
    // over the headless default of 0.
    const AdSettings both = AdSettings::Resolve(dir.string(), "latency=0", true);
    EXPECT_FLOAT_EQ(both.latency, 0);
    EXPECT_FLOAT_EQ(both.fillBanner, 0.25f);
    // Replaces the file with a hundred nested arrays that are never closed, so neither the syntax
    // nor the outer type fits.
    std::ofstream(dir / AdSettings::FILE_NAME) << std::string(100, '[');
    const AdSettings deep = AdSettings::Resolve(dir.string(), "", true);
    EXPECT_FLOAT_EQ(deep.fillRewarded, 0) << "headless defaults hold when the file is no object";
    EXPECT_EQ(deep.answer, AdSettings::Answer::Wait);
    std::filesystem::remove_all(dir);
}

}  // namespace
