/*
 * Checks how remote settings reach the fields of the config manager, and which values fall back to
 * their defaults. A test picks a source or a service first and then launches the component, which
 * starts the fetch; the fields may be judged once IsFinish is true. Most tests write a JSON file
 * and compare the whole Fields value, so a change in an unrelated field shows up as well. Two fake
 * services cover what a file cannot: one records the calls and their order, the other finishes on
 * its own thread to test that the flag is raised after the fields are written.
 */
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <thread>

#include "engine/Clock.h"
#include "platform/RemoteConfigService.h"
#include "platform/RemoteValue.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "support/EngineFixture.h"

using namespace blendrix;
using Fields = FirebaseRemoteConfigMgr::Fields;

namespace blendrix {
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Fields. It makes a failed comparison print readable values.
void PrintTo(const Fields& f, std::ostream* os) {
    *os << "{adBreak " << f.adBreakCooldownTime << ", splash " << f.canShowSplashAd << ", share "
        << f.shareFreeDiamond << ", discount " << f.boosterDiscountPercent << ", activeFromAFK "
        << f.activeFromAFKDuration << ", afk " << f.afkDuration << ", newGame '" << f.newGame
        << "', resetAdbreak " << f.resetAdbreakTimeAfterRewarded << ", forceUpdate "
        << f.ShouldForceUpdate << ", skinPrice '" << f.skinPrice << "'}";
}
}  // namespace blendrix

namespace {

// Answers from a fixed table of remote values and records how it is used. The
// completion runs inside FetchAsync.
class RecordingService : public RemoteConfigService {
public:
    explicit RecordingService(FetchStatus status) : status(status) {}
    // Stores the defaults as text in the order they are passed, so a test can compare order and
    // formatting together.
    void SetDefaults(const Defaults& values) override {
        for (const auto& [key, value] : values)
            defaults.emplace_back(key, value.StringValue());
    }
    void FetchAsync(int cacheLifetimeSeconds, FetchDone onDone) override {
        cacheLifetimes.push_back(cacheLifetimeSeconds);
        onDone(status);
    }
    bool Activate() override {
        ++activations;
        return true;
    }
    // Gives back the registered default as if it were the remote value, so a fetch through this
    // service leaves the fields at their defaults. An unregistered key gets an empty value.
    RemoteValue GetValue(const std::string& key) const override {
        reads.push_back(key);
        for (const auto& [k, v] : defaults) {
            if (k == key)
                return RemoteValue(v);
        }
        return RemoteValue();
    }

    FetchStatus status;
    std::vector<std::pair<std::string, std::string>> defaults;
    std::vector<int> cacheLifetimes;
    int activations = 0;
    // Mutable because GetValue is const yet has to record the key.
    mutable std::vector<std::string> reads;
};

// Completes on its own thread once released, twice, and answers slowly, so a reader
// has every chance to catch fields that are not written yet.
class SlowThreadedService : public RemoteConfigService {
public:
    // Release must come before the join: if a test ends early, the worker is still spinning on the
    // flag and the join would never return. The worker is not joinable if no fetch was started.
    ~SlowThreadedService() override {
        release = true;
        if (worker.joinable())
            worker.join();
    }
    void SetDefaults(const Defaults&) override {}
    // The callback is captured by copy because this function returns long before the worker calls
    // it.
    void FetchAsync(int, FetchDone onDone) override {
        worker = std::thread([this, onDone] {
            while (!release)
                std::this_thread::yield();
            onDone(FetchStatus::Completed);
            onDone(FetchStatus::Faulted);  // a faulty service; must change nothing
        });
    }
    bool Activate() override { return true; }
    RemoteValue GetValue(const std::string& key) const override {
        // Yielding on each read stretches the time between the first field and the last, which
        // gives a flag raised too early a good chance of being noticed.
        for (int i = 0; i < 200; ++i)
            std::this_thread::yield();
        if (key == "AdBreakCooldownTime")
            return RemoteValue("45");
        if (key == "SkinPrice")
            return RemoteValue("{\"Default\":10}");
        if (key == "ShouldForceUpdate")
            return RemoteValue("true");
        // In their ranges: a fraction and a switch.
        if (key == "BoosterDiscountPercent")
            return RemoteValue("0.25");
        if (key == "ResetAdbreakTimeAfterRewarded")
            return RemoteValue("1");
        // The remaining keys all get 7, which arrives as a number or as the text "7" depending on
        // the field. For the switch CanShowSplashAd it reads as false.
        return RemoteValue("7");
    }
    std::atomic<bool> release{false};

private:
    std::thread worker;
};

class RemoteConfigTest : public EngineFixture {
protected:
    RemoteConfigTest() {
        // The process id in the name keeps test processes running at the same time from
        // overwriting each other's remote.json.
        dir = std::filesystem::temp_directory_path() /
              ("blendrix-remote-mgr-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    ~RemoteConfigTest() override {
        std::error_code ec;
        // The overload with an error code does not throw on a failed removal, which matters
        // because an exception leaving a destructor ends the program.
        std::filesystem::remove_all(dir, ec);
    }

    std::string WriteFile(const std::string& content) {
        const auto file = dir / "remote.json";
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before the path is handed out. A second call in the same test replaces the first
        // document.
        std::ofstream(file, std::ios::binary) << content;
        return file.string();
    }
    // Adding the component starts the fetch, so the source or service has to be chosen before this
    // call.
    void Launch() { Make("RemoteConfig")->AddComponent<FirebaseRemoteConfigMgr>(); }
    // A bound for a hung fetch, not a timing check: a loaded CI machine may take seconds.
    static constexpr auto PATIENCE = std::chrono::seconds(60);
    bool WaitForFinish() {
        const auto until = std::chrono::steady_clock::now() + PATIENCE;
        while (!FirebaseRemoteConfigMgr::IsFinish() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Asks once more after the loop, so a fetch that finishes right at the deadline still
        // counts.
        return FirebaseRemoteConfigMgr::IsFinish();
    }
    // Writes the document, launches and waits before it reads the fields. It suits documents that
    // parse, even if single values in them are rejected, since it expects the load to be logged as
    // completed.
    Fields LaunchWithDocument(const std::string& document) {
        FirebaseRemoteConfigMgr::SetSource(WriteFile(document));
        Launch();
        EXPECT_TRUE(WaitForFinish());
        EXPECT_TRUE(Logged("Load Config Completed."));
        EXPECT_FALSE(Logged("Load Config Failed."));
        return FirebaseRemoteConfigMgr::Values();
    }

    std::filesystem::path dir;
};

TEST_F(RemoteConfigTest, RemoteValuesOfEachTypeArrive) {
    EXPECT_EQ(FirebaseRemoteConfigMgr::Values(), Fields{}) << "defaults hold before the fetch";
    const Fields got = LaunchWithDocument(R"({
        "AdBreakCooldownTime": 120, "CanShowSplashAd": true, "ShareFreeDiamond": 100,
        "BoosterDiscountPercent": 0.25, "ActiveFromAFKDuration": 10, "AFKDuration": 45,
        "NewGame": "[{\"id\":\"x\"}]", "ResetAdbreakTimeAfterRewarded": 1,
        "ShouldForceUpdate": "yes", "SkinPrice": "{\"Default\":-1}",
        "MoreGames": "https://a.example/a.png&com.a"})");
    // The values are given by position in the order Fields declares them, so a field inserted
    // there shifts the meaning of this list and the others like it.
    const Fields expected{120.0f,
                          true,
                          100,
                          0.25f,
                          10.0f,
                          45.0f,
                          "[{\"id\":\"x\"}]",
                          1,
                          true,
                          "{\"Default\":-1}",
                          "https://a.example/a.png&com.a"};
    EXPECT_EQ(got, expected);
    // The single getters must agree with the snapshot from Values.
    EXPECT_EQ(FirebaseRemoteConfigMgr::adBreakCooldownTime(), 120.0f);
    EXPECT_EQ(FirebaseRemoteConfigMgr::boosterDiscountPercent(), 0.25f);
    EXPECT_EQ(FirebaseRemoteConfigMgr::skinPrice(), "{\"Default\":-1}");
}

TEST_F(RemoteConfigTest, WrongTypesGiveTheNeutralConversion) {
    // The two switches differ on numbers: 7 reads as false and 1 as true. "soon" and "abc" turn
    // into 0, which is within range and so replaces the defaults 300 and 250. AFKDuration is read
    // as an integer, so 12.9 arrives as 12, and the object given for SkinPrice arrives as compact
    // text.
    const Fields got = LaunchWithDocument(R"({
        "AdBreakCooldownTime": "soon", "CanShowSplashAd": 7, "ShareFreeDiamond": "abc",
        "BoosterDiscountPercent": 1e300, "ActiveFromAFKDuration": true, "AFKDuration": 12.9,
        "NewGame": 5, "ResetAdbreakTimeAfterRewarded": 1e12, "ShouldForceUpdate": 1,
        "SkinPrice": {"Default": -1}})");
    // Text that is no number gives 0; a fraction read as an integer is cut; out of range
    // keeps the default (0 for these two).
    const Fields expected{0.0f, false, 0, 0.0f, 0.0f, 12.0f, "5", 0, true, "{\"Default\":-1}", ""};
    EXPECT_EQ(got, expected);
}

// Read as 0, a huge cooldown would have meant no cooldown at all.
TEST_F(RemoteConfigTest, NumbersThatDoNotFitKeepTheirDefaults) {
    // Each number breaks a different limit: 1e400 is too large for a double, -1e39 fits a double
    // but not a float, and 9223372036854775808 is one above INT64_MAX. Quoted numbers are held to
    // the same limits as bare ones.
    const Fields got = LaunchWithDocument(R"({
        "AdBreakCooldownTime": 1e300, "ShareFreeDiamond": 1e12, "AFKDuration": "1e400",
        "ActiveFromAFKDuration": 9223372036854775808, "BoosterDiscountPercent": "-1e39",
        "ResetAdbreakTimeAfterRewarded": "99999999999999999999"})");
    const Fields expected;
    EXPECT_EQ(got, expected);
    EXPECT_TRUE(
        Logged("Remote config: AdBreakCooldownTime does not fit its type; the default stays"));
    // Just inside the ranges still arrives.
    EXPECT_EQ(RemoteValue("9223372036854775807").LongValue(), INT64_MAX);
    // Too small is not too large: 1e-400 merely rounds towards zero, so it counts as fitting.
    EXPECT_TRUE(RemoteValue("1e-400").FitsDouble());
    EXPECT_TRUE(RemoteValue("0.5e3").FitsLong());
    // Text that is no number counts as fitting, which is why it converts to 0 instead of keeping
    // the default.
    EXPECT_TRUE(RemoteValue("soon").FitsLong());
    EXPECT_FALSE(RemoteValue("9.3e18").FitsLong());
    EXPECT_FALSE(RemoteValue("-inf").FitsDouble());
}

// A remote mistake must not hand out or take away diamonds, or stop ad breaks for good.
TEST_F(RemoteConfigTest, NumbersOutsideTheirRangesKeepTheirDefaults) {
    // Several values sit just past an end: 3601 against a maximum of 3600, 2 against 1, and 0 for
    // AFKDuration, which must be above 0. They convert without trouble, so only the range check
    // can stop them.
    const Fields outside = LaunchWithDocument(R"({
        "AdBreakCooldownTime": -5, "ShareFreeDiamond": -1000000, "BoosterDiscountPercent": 1.5,
        "ActiveFromAFKDuration": 3601, "AFKDuration": 0, "ResetAdbreakTimeAfterRewarded": 2})");
    EXPECT_EQ(outside, Fields{});
    EXPECT_TRUE(Logged(
        "Remote config: ShareFreeDiamond = -1000000 is outside 0..10000; the default 250 stays"));
    EXPECT_TRUE(
        Logged("Remote config: BoosterDiscountPercent = 1.5 is outside 0..1; the default 0 stays"));
    // Also checks the rule table itself: a number whose minimum is not below its maximum would
    // have no useful range. Rules of other types are skipped.
    for (const RemoteValueRule& rule : RemoteValueTable::VALUES) {
        SCOPED_TRACE(std::string(rule.key));
        if (rule.type == RemoteValueType::Integer || rule.type == RemoteValueType::Real)
            EXPECT_LT(rule.min, rule.max);
    }
}

TEST_F(RemoteConfigTest, NumbersAtTheEndsOfTheirRangesArrive) {
    // Both ends are inclusive. ShareFreeDiamond of 0 must arrive as 0 and not be taken for a
    // missing value, which would give 250.
    const Fields got = LaunchWithDocument(R"({
        "AdBreakCooldownTime": 86400, "ShareFreeDiamond": 0, "BoosterDiscountPercent": 1,
        "ActiveFromAFKDuration": 0, "AFKDuration": 3600, "ResetAdbreakTimeAfterRewarded": 1})");
    const Fields expected{86400.0f, false, 0, 1.0f, 0.0f, 3600.0f, "", 1, false, "", ""};
    EXPECT_EQ(got, expected);
}

TEST_F(RemoteConfigTest, KeysMissingRemotelyKeepTheirDefaults) {
    const Fields got = LaunchWithDocument(R"({"AFKDuration": 30, "Unrelated": 1})");
    Fields expected;
    expected.afkDuration = 30;
    EXPECT_EQ(got, expected);
}

class FailedFetchTest : public RemoteConfigTest,
                        public ::testing::WithParamInterface<const char*> {};

TEST_P(FailedFetchTest, KeepsEveryDefaultAndStillFinishes) {
    // Turned into a std::string because == on two const char pointers compares addresses. "no
    // source" matches no branch below, so the launch runs without SetSource having been called.
    const std::string which = GetParam();
    if (which == "missing file")
        FirebaseRemoteConfigMgr::SetSource((dir / "absent.json").string());
    else if (which == "not JSON")
        FirebaseRemoteConfigMgr::SetSource(WriteFile("AdBreakCooldownTime = 1"));
    else if (which == "not an object")
        FirebaseRemoteConfigMgr::SetSource(WriteFile(R"([{"AdBreakCooldownTime": 1}])"));
    Launch();
    ASSERT_TRUE(WaitForFinish());
    EXPECT_TRUE(Logged("Load Config Failed."));
    EXPECT_FALSE(Logged("Load Config Completed."));
    // Spelled out instead of using Fields{}, so that changing a default in the code makes this
    // test fail.
    const Fields expected{300.0f, false, 250, 0.0f, 29.0f, 59.0f, "", 0, false, "", ""};
    EXPECT_EQ(FirebaseRemoteConfigMgr::Values(), expected);
}

INSTANTIATE_TEST_SUITE_P(Sources, FailedFetchTest,
                         ::testing::Values("no source", "missing file", "not JSON",
                                           "not an object"));

TEST_F(RemoteConfigTest, RegistersDefaultsAndReadsKeysInTheirOrder) {
    for (FetchStatus status :
         {FetchStatus::Completed, FetchStatus::Faulted, FetchStatus::Cancelled}) {
        // The manager takes ownership, so the test keeps a plain pointer for its checks and stops
        // using it once the engine is reset.
        auto owned = std::make_unique<RecordingService>(status);
        RecordingService* service = owned.get();
        FirebaseRemoteConfigMgr::UseService(std::move(owned));
        Launch();

        const std::vector<std::pair<std::string, std::string>> defaults = {
            {"AdBreakCooldownTime", "300"},
            {"CanShowSplashAd", "false"},
            {"ShareFreeDiamond", "250"},
            {"BoosterDiscountPercent", "0"},
            {"ActiveFromAFKDuration", "29"},
            {"AFKDuration", "59"},
            {"NewGame", ""},
            {"ResetAdbreakTimeAfterRewarded", "0"},
            {"ShouldForceUpdate", "false"},
            {"SkinPrice", ""},
            {"MoreGames", ""}};
        EXPECT_EQ(service->defaults, defaults);
        EXPECT_EQ(service->cacheLifetimes, std::vector<int>{0}) << "always asks the server";
        // Activation belongs to a completed fetch alone, but the reads checked below happen after
        // a failed or cancelled one too.
        EXPECT_EQ(service->activations, status == FetchStatus::Completed ? 1 : 0);
        // The reading order differs from the order of registration: ResetAdbreakTimeAfterRewarded
        // comes before the two AFK keys, and those are swapped. Comparing the full list also shows
        // that each key is read once.
        const std::vector<std::string> reads = {"AdBreakCooldownTime",
                                                "CanShowSplashAd",
                                                "ShareFreeDiamond",
                                                "BoosterDiscountPercent",
                                                "ResetAdbreakTimeAfterRewarded",
                                                "AFKDuration",
                                                "ActiveFromAFKDuration",
                                                "NewGame",
                                                "ShouldForceUpdate",
                                                "SkinPrice",
                                                "MoreGames"};
        EXPECT_EQ(service->reads, reads);
        EXPECT_TRUE(FirebaseRemoteConfigMgr::IsFinish());
        EXPECT_EQ(FirebaseRemoteConfigMgr::Values(), Fields{});

        // Class-wide state lives with the engine: the next launch starts clean.
        eng.reset();
        // The next round needs a new engine and a scene for Launch to put its object in.
        eng = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(60), 1);
        eng->SetScene(std::make_unique<engine::Scene>("Test"));
    }
}

TEST_F(RemoteConfigTest, FinishIsRaisedOnceAndAfterEveryField) {
    auto owned = std::make_unique<SlowThreadedService>();
    SlowThreadedService* service = owned.get();
    FirebaseRemoteConfigMgr::UseService(std::move(owned));
    Launch();
    // Certain rather than a matter of timing, because the worker cannot finish before release is
    // set.
    EXPECT_FALSE(FirebaseRemoteConfigMgr::IsFinish());
    EXPECT_EQ(FirebaseRemoteConfigMgr::Values(), Fields{});

    const Fields final{45.0f, false, 7, 0.25f, 7.0f, 7.0f, "7", 1, true, "{\"Default\":10}", "7"};
    // The main thread stays idle while the reader runs: the engine is not thread-safe.
    std::atomic<int> risingEdges{0}, fallingEdges{0}, staleReads{0};
    // Watches the flag from a second thread while the worker fills the fields. Starting from
    // false, it counts each change of the flag, and after the rise it compares every snapshot with
    // the final values.
    std::thread reader([&] {
        bool seen = false;
        int readsAfter = 0;
        const auto until = std::chrono::steady_clock::now() + PATIENCE;
        // Keeps reading 1000 times after the rise, so that the worker's second, faulted report has
        // time to do damage that would be seen. The deadline ends the loop if the fetch hangs.
        while (readsAfter < 1000 && std::chrono::steady_clock::now() < until) {
            const bool now = FirebaseRemoteConfigMgr::IsFinish();
            if (now && !seen)
                ++risingEdges;
            if (!now && seen)
                ++fallingEdges;
            seen = now;
            if (now) {
                ++readsAfter;
                // Compares the whole set, so a single field written after the flag was raised
                // counts as a stale read.
                if (!(FirebaseRemoteConfigMgr::Values() == final))
                    ++staleReads;
            }
        }
    });
    service->release = true;
    // The join comes before the checks, so the counters are final and no other thread of the test
    // is calling the manager while the main thread resumes.
    reader.join();

    EXPECT_EQ(risingEdges, 1);
    EXPECT_EQ(fallingEdges, 0);
    EXPECT_EQ(staleReads, 0);
    EXPECT_EQ(FirebaseRemoteConfigMgr::Values(), final);
    EXPECT_TRUE(Logged("Load Config Completed."));
    EXPECT_FALSE(Logged("Load Config Failed.")) << "a second report is ignored";
}

}  // namespace
