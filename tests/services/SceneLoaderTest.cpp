/*
 * Checks the launch: SceneLoader holds for the remote configuration and for two seconds, then
 * either lets the game scene in or stops at the update panel. HeldService decides when the
 * configuration arrives, and a LoopbackServer takes the place of the store whose page carries the
 * current version. Two clocks matter: Seconds and Frames move the engine's own time, while the
 * store request runs on a worker and needs real time, which SettleWithin grants. The last tests
 * check the store addresses, the search for versions in a page and a whole headless GameApp start.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "platform/LinkOpener.h"
#include "platform/PreferenceStore.h"
#include "platform/RemoteConfigService.h"
#include "platform/StoreCheckSettings.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/SceneLoader.h"
#include "services/StoreVersionCheck.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using namespace blendrix;

namespace {

// The key of the server's answer, so it must agree with the path and query that StoreCheckSettings
// builds.
const std::string DETAILS = "/store/apps/details?id=com.blendrix.game&hl=en";

// The mark htlgb stands here twice, but a tag follows the outer one, so one page yields one
// version.
std::string Page(const std::string& marked) {
    return "<html><div class=\"x\"><span class=\"htlgb\"><div><span class=\"htlgb\">" + marked +
           "</span></div></span></div>Current Version</html>";
}

// The remote configuration answers when the test says so, on the main thread, with
// "ShouldForceUpdate" as given.
class HeldService : public RemoteConfigService {
public:
    explicit HeldService(bool forceUpdate) : forceUpdate(forceUpdate) {}
    void SetDefaults(const Defaults&) override {}
    // Only keeps the callback, so the manager stays unfinished until Answer is called.
    void FetchAsync(int, FetchDone done) override { onDone = std::move(done); }
    bool Activate() override { return true; }
    RemoteValue GetValue(const std::string& key) const override {
        if (key == "ShouldForceUpdate")
            return RemoteValue(forceUpdate ? "true" : "false");
        return RemoteValue();
    }
    void Answer() {
        if (onDone)
            onDone(FetchStatus::Completed);
    }
    bool forceUpdate;
    FetchDone onDone;
};

class OpenedLinks : public LinkOpener {
public:
    explicit OpenedLinks(std::string* last) : last(last) {}
    bool Open(const std::string& url) override {
        *last = url;
        return true;
    }
    // Belongs to the test and must outlive the installed opener.
    std::string* last;
};

class SceneLoaderTest : public EngineFixture {
protected:
    // A launch scene: the configuration, the loader and its panel; the game is an empty
    // scene named "Game".
    SceneLoader* Launch(bool forceUpdate, bool answerNow = true) {
        auto owned = std::make_unique<HeldService>(forceUpdate);
        service = owned.get();
        // Comes before the component is added, since that is when the fetch starts.
        FirebaseRemoteConfigMgr::UseService(std::move(owned));
        Make("FirebaseRemoteConfigMgr")->AddComponent<FirebaseRemoteConfigMgr>();
        panel = Make("ForceUpdatePanel");
        SceneLoader* loader = Make("SceneLoader")->AddComponent<SceneLoader>();
        // The loader uses these members in later frames, not while it is being added, so a test
        // may still change them after Launch, as those with their own store host do.
        loader->forceUpdatePanel = panel;
        loader->asyncLoad = [] { return std::make_unique<engine::Scene>("Game"); };
        loader->store.appVersion = "1.2.3";
        if (answerNow)
            service->Answer();
        return loader;
    }
    bool InGame() { return eng->scene().name() == "Game"; }
    // Frames until the loader is settled, waiting in real time for its worker. The loader
    // goes with the launch scene.
    void SettleWithin(SceneLoader* loader, double seconds) {
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        // InGame is asked first because Decided must not be called on a loader that is already
        // destroyed.
        while (!InGame() && !loader->Decided() && std::chrono::steady_clock::now() < until) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        if (!InGame())
            Frames(1);  // the swap happens at the end of a frame
    }

    HeldService* service = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(SceneLoaderTest, HoldsTwoSecondsOfRealTimeThenTheGameComesIn) {
    Launch(false);
    eng->time.timeScale = 0;  // a frozen game clock must not hold the launch
    // 1.9 seconds stop just short of the two-second hold, and 0.2 more go just past it.
    Seconds(1.9);
    EXPECT_FALSE(InGame());
    Seconds(0.2);
    EXPECT_TRUE(InGame());
}

TEST_F(SceneLoaderTest, HoldsForTheRemoteConfigurationPastTwoSeconds) {
    Launch(false, false);
    Seconds(5);
    EXPECT_FALSE(InGame()) << "the configuration has not arrived";
    // The two seconds have long passed, so the answer alone is outstanding and one frame is
    // enough.
    service->Answer();
    Frames(1);
    EXPECT_TRUE(InGame());
}

TEST_F(SceneLoaderTest, WithoutTheSwitchNoStoreRequestIsMade) {
    LoopbackServer server(
        std::map<std::string, std::string>{{DETAILS, HttpAnswer(200, Page("9.9.9"))}});
    SceneLoader* loader = Launch(false);
    loader->store.storeHost = server.Origin();
    Seconds(2.1);
    EXPECT_TRUE(InGame());
    EXPECT_EQ(server.requests, 0);
}

TEST_F(SceneLoaderTest, StoreVersionDecidesBetweenGameAndUpdatePanel) {
    struct Case {
        const char* name;
        std::string page;
        std::string appVersion;
        bool panel;
    };
    // A version found on the page that differs from appVersion brings the panel, as 1.2.4 against
    // 1.2.3; a page that yields none lets the game start.
    const Case cases[] = {
        {"same version", Page("1.2.3"), "1.2.3", false},
        {"newer version", Page("1.2.4"), "1.2.3", true},
        {"two-part fallback, same", Page("1.3"), "1.3", false},
        {"two-part fallback, differs", Page("1.4"), "1.3", true},
        // A two-digit part matches neither form: counted as up to date.
        {"two-digit part", Page("1.10.2"), "1.2.3", false},
        {"no marked version", "<html>nothing here</html>", "1.2.3", false},
        {"not found", "", "1.2.3", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh launch: a new engine keeps nothing of the last one.
        eng.reset();
        eng = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(60), 1);
        eng->SetScene(std::make_unique<engine::Scene>("Launch"));
        std::map<std::string, std::string> routes;
        if (!c.page.empty())
            routes[DETAILS] = HttpAnswer(200, c.page);
        LoopbackServer server(routes);
        SceneLoader* loader = Launch(true);
        loader->store.storeHost = server.Origin();
        loader->store.appVersion = c.appVersion;
        Seconds(2.1);
        SettleWithin(loader, 10);
        // Also holds for the page that is not found: a failure is not tried again.
        EXPECT_EQ(server.requests, 1);
        if (c.panel) {
            // Fatal, because the panel goes with the launch scene and could not be asked once the
            // game is in.
            ASSERT_FALSE(InGame()) << "the game scene never activates";
            EXPECT_TRUE(panel->activeSelf());
            // The decision stands: more time does not let the game in after all.
            Seconds(3);
            EXPECT_FALSE(InGame());
        } else {
            EXPECT_TRUE(InGame());
        }
    }
}

TEST_F(SceneLoaderTest, UnreachableStoreStartsTheGame) {
    std::string origin;
    {
        LoopbackServer gone(std::map<std::string, std::string>{});
        origin = gone.Origin();
    }  // nothing listens there any more
    SceneLoader* loader = Launch(true);
    loader->store.storeHost = origin;
    Seconds(2.1);
    SettleWithin(loader, 15);
    EXPECT_TRUE(InGame());
}

TEST_F(SceneLoaderTest, UpdateButtonOpensTheStorePage) {
    std::string opened;
    LinkOpener::Install(std::make_unique<OpenedLinks>(&opened));
    SceneLoader* loader = Launch(false);
    loader->OnUpdateClicked();
    // Takes the opener away before the string it writes to goes out of scope.
    LinkOpener::Install(nullptr);
    EXPECT_NE(opened.find("com.blendrix.game"), std::string::npos) << opened;
}

TEST(StoreCheckSettingsTest, OnlyHttpAddressesAndEscapedIdentifiers) {
    StoreCheckSettings s;
    s.storeHost = "https://store.example/";
    // Left unescaped, the & would start another parameter. The é becomes %C3%A9, one escape for
    // each of its two UTF-8 bytes.
    s.packageId = "a b&c=d/é";
    EXPECT_EQ(s.DetailsUrl(),
              "https://store.example/store/apps/details?id=a%20b%26c%3Dd%2F%C3%A9&hl=en");
    s.bundleId = "x y";
    EXPECT_EQ(s.LookupUrl(), "https://store.example/lookup?bundleId=x%20y");
    // Other schemes, a missing host, and a blank or a query in the host all give an empty address
    // instead of a half-usable one.
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://store.example",
                            "http://", "https://a b", "http://host/?q=1", ""}) {
        SCOPED_TRACE(bad);
        s.storeHost = bad;
        EXPECT_EQ(s.DetailsUrl(), "");
        EXPECT_EQ(s.LookupUrl(), "");
    }
}

TEST(StoreVersionCheckTest, FindsMarkedVersions) {
    struct Case {
        std::string page;
        std::vector<std::string> versions;
    };
    // The versions come back in page order, and a page cut off before the closing tag is complete
    // yields none.
    const Case cases[] = {
        {Page("1.2.3"), {"1.2.3"}},
        {Page("1.2.3") + Page("2.0.0"), {"1.2.3", "2.0.0"}},
        {Page("1.3"), {"1.3"}},
        {Page("1.3") + Page("1.2.3"), {"1.2.3"}},  // three parts found: no fallback
        {Page("1.10.2"), {}},
        {"htlgb\">1.2.3</", {}},  // cut short
        {"htlgb\">1.2.", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(StoreVersionCheck::FindVersions(c.page), c.versions);
    }
}

// A short headless run with a valid configuration file: the values are in before the
// first command, so nothing is cancelled at exit and nothing switches mid-run.
TEST(HeadlessLaunchTest, WaitsForTheConfigurationBeforeTheGame) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("blendrix-launch-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "remote.json";
    std::ofstream(file) << R"({"ShareFreeDiamond": 99, "AdBreakCooldownTime": 120})";
    // Repeated because a start that only sometimes loses the race with the fetch could pass once.
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        Options options;
        options.headless = true;
        options.remoteConfig = file.string();
        GameApp app(options, std::make_unique<engine::ManualClock>(60));
        GameData::Store().SetInt("finishTutorial", 1);
        app.OpenScene();
        EXPECT_EQ(app.engine().scene().name(), "Game");
        EXPECT_EQ(app.engine().time.frameCount, 0) << "the launch ran no frame";
        EXPECT_TRUE(FirebaseRemoteConfigMgr::IsFinish());
        // Neither value is a default (250 and 300), so both came from the file.
        EXPECT_EQ(FirebaseRemoteConfigMgr::shareFreeDiamond(), 99);
        EXPECT_EQ(FirebaseRemoteConfigMgr::adBreakCooldownTime(), 120.0f);
    }
    // The log switch is shared by the whole process and outlives each app, so the tests that
    // follow get it turned on.
    engine::Log::SetEnabled(true);
    std::filesystem::remove_all(dir);
}

}  // namespace
