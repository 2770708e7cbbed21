#include "app/GameApp.h"

#include <cstdlib>
#include <filesystem>
#include <random>

#include "ads/AdsManager.h"
#include "ads/IronSourceAdapter.h"
#include "app/DemoScene.h"
#include "app/GameAdsHost.h"
#include "app/GameSceneBuilder.h"
#include "app/HeadlessDriver.h"
#include "app/LaunchSceneBuilder.h"
#include "app/PrefsCommand.h"
#include "app/ProgressNotice.h"
#include "app/TutorialTemplate.h"
#include "data/GameData.h"
#include "data/Utility.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "game/GameManager.h"
#include "platform/AdSettings.h"
#include "platform/AssetLocation.h"
#include "platform/DeviceIdentifier.h"
#include "platform/FileAnalytics.h"
#include "platform/FileNotificationScheduler.h"
#include "platform/LeaderboardSettings.h"
#include "platform/LocalAdNetwork.h"
#include "platform/LocalAnalytics.h"
#include "platform/LocalNotificationScheduler.h"
#include "platform/LocalRemoteConfig.h"
#include "platform/LocalSaveFileStorage.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/MemorySaveFileStorage.h"
#include "platform/ServerLeaderboardClient.h"
#include "platform/ServicesAccount.h"
#include "platform/ServicesSettings.h"
#include "platform/SqliteLeaderboardClient.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/StoreCheckSettings.h"
#include "platform/UploadingAnalytics.h"
#include "presentation/SkinLoader.h"
#include "screens/ad/AdOverlay.h"
#include "screens/end/GameOverShareSocial.h"
#include "screens/policy/PolicyController.h"
#include "services/AudioSystem.h"
#include "services/FirebaseAnalytics.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/GameDataEventLog.h"
#include "services/GooglePlayerServiceMgr.h"
#include "services/NotificationManager.h"
#include "services/TrackingManager.h"

namespace blendrix {

namespace {
// A seed from the options is taken as it is, 0 included, since the test is whether one was given
// and not its value.
uint64_t SeedFrom(const Options& o) {
    if (o.seed)
        return *o.seed;
    std::random_device rd;
    // Each draw gives 32 bits: the first fills the upper half, the second the lower. The cast has
    // to come before the shift, because shifting a 32-bit value by 32 is undefined.
    return (uint64_t(rd()) << 32) ^ rd();
}
}  // namespace

std::string GameApp::AssetDir() {
    return AssetLocation::Current().assets;
}

std::string GameApp::MusicDir() {
    return AssetLocation::Current().musics;
}

namespace {
// The browser's main thread must never wait, and the ad network's hand-over to its worker
// waits every frame an ad is due: there it runs inline, in the same order.
LocalAdNetwork::Threading AdThreading() {
#ifdef __EMSCRIPTEN__
    return LocalAdNetwork::Threading::Inline;
#else
    return LocalAdNetwork::Threading::Worker;
#endif
}

// The preferences in `dataDir`, or in memory when there is no folder or the file cannot be
// used. A `readOnly` store shows what is stored and keeps changes in memory.
std::unique_ptr<PreferenceStore> OpenStore(const std::string& dataDir, bool readOnly) {
    if (dataDir.empty())
        return std::make_unique<MemoryPreferenceStore>();
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    std::string error;
    if (readOnly) {
        if (auto sqlite = SqlitePreferenceStore::OpenReadOnly(PreferenceFilePath(dataDir), error))
            return sqlite;
        engine::Log::Warning("Preferences are kept in memory only in this session (" + error + ")");
        return std::make_unique<MemoryPreferenceStore>(true);
    }
    if (auto sqlite = SqlitePreferenceStore::Open(PreferenceFilePath(dataDir), error))
        return sqlite;
    engine::Log::Error("Preferences cannot be kept (" + error +
                       "); this session keeps them in memory only");
    return std::make_unique<MemoryPreferenceStore>(true);
}

// The save files in `dataDir`, or in memory when there is no folder or it cannot be made.
std::unique_ptr<SaveFileStorage> OpenSaveFiles(const std::string& dataDir, bool readOnly) {
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        if (std::filesystem::is_directory(dataDir, ec))
            return std::make_unique<LocalSaveFileStorage>(dataDir, DeviceIdentifier::System(),
                                                          readOnly);
        engine::Log::Error("Save files cannot be kept in " + dataDir +
                           "; this session keeps them in memory only");
    }
    return std::make_unique<MemorySaveFileStorage>(DeviceIdentifier::Generate());
}

// The game services' player, when --services (or $BLENDRIX_SERVICES) names a server.
std::unique_ptr<ServicesAccount> OpenServicesAccount(const Options& options, PreferenceStore& store,
                                                     SaveFileStorage& saveFiles) {
    ServicesSettings settings = ServicesSettings::Resolve(options.services);
    if (settings.url.empty())
        return nullptr;
#ifdef __EMSCRIPTEN__
    // Its token could not be kept sealed here (platform/web/TokenSeal.cpp).
    (void)store;
    (void)saveFiles;
    engine::Log::Warning("Game services are not offered in the browser; scores stay local");
    return nullptr;
#else
    return std::make_unique<ServicesAccount>(settings.url, settings.playerName, store,
                                             saveFiles.DeviceUniqueIdentifier());
#endif
}

// The services' leaderboard; else the local one beside the preferences, or in memory when
// it cannot be kept there.
std::unique_ptr<LeaderboardClient> OpenLeaderboard(const Options& options, ServicesAccount* account,
                                                   PreferenceStore& store) {
    if (account != nullptr) {
        // The run's length goes with each score: the server refuses what it cannot reach.
        return std::make_unique<ServerLeaderboardClient>(
            *account,
            std::map<std::string, std::string>{
                {GooglePlayerServiceMgr::DEFAULT_LEADERBOARD_ID, "classic"}},
            store, [] {
                GameManager* gm = GameManager::instance();
                return gm != nullptr ? static_cast<double>(gm->GameDuration()) : 0.0;
            });
    }
    LeaderboardSettings settings = LeaderboardSettings::Resolve(options.leaderboard);
    // A folder the game may only read keeps this session's scores in memory too.
    if (!options.dataDir.empty() && !options.dataReadOnly) {
        std::string error;
        if (auto sqlite =
                SqliteLeaderboardClient::Open(PreferenceFilePath(options.dataDir), settings, error))
            return sqlite;
        engine::Log::Error("Leaderboard scores cannot be kept (" + error +
                           "); this session keeps them in memory only");
    }
    return SqliteLeaderboardClient::OpenInMemory(std::move(settings));
}

// The reminder schedule beside the preferences; without a data folder it lives in memory.
std::unique_ptr<NotificationScheduler> OpenNotifications(const std::string& dataDir) {
    if (dataDir.empty())
        return std::make_unique<LocalNotificationScheduler>();
    return std::make_unique<FileNotificationScheduler>(dataDir);
}

// Events go to a file in the data folder. Headless runs end the service's check at once
// and stamp no times, so a script writes the same file every time; without a folder they
// go nowhere. With the game services the file is also their outbox.
std::unique_ptr<AnalyticsService> OpenAnalytics(const Options& options, ServicesAccount* account) {
    if (options.dataDir.empty())
        return std::make_unique<LocalAnalytics>();
    FileAnalytics::Settings settings;
    settings.path = FileAnalytics::FilePath(options.dataDir);
    if (options.headless) {
        settings.check = FileAnalytics::CheckMode::Inline;
        settings.stampTime = false;
    }
    if (account != nullptr) {
        std::string path = settings.path;
        return std::make_unique<UploadingAnalytics>(
            std::make_unique<FileAnalytics>(std::move(settings)), std::move(path), *account,
            UploadingAnalytics::Settings{});
    }
    return std::make_unique<FileAnalytics>(std::move(settings));
}
}  // namespace

GameApp::GameApp(const Options& opts, std::unique_ptr<engine::Clock> clock)
    : options(opts),
      store(OpenStore(opts.dataDir, opts.dataReadOnly)),
      saveFiles(OpenSaveFiles(opts.dataDir, opts.dataReadOnly)),
      servicesAccount(OpenServicesAccount(opts, *store, *saveFiles)),
      dataEvents(std::make_unique<GameDataEventLog>()),
      leaderboard(OpenLeaderboard(opts, servicesAccount.get(), *store)),
      analytics(OpenAnalytics(opts, servicesAccount.get())),
      notifications(OpenNotifications(opts.dataDir)),
      ads(std::make_unique<LocalAdNetwork>(
          AdSettings::Resolve(opts.dataDir, opts.ads, opts.headless), AdThreading())),
      adsHost(std::make_unique<GameAdsHost>()),
      templates(MakeBlockTemplates()),
      tutorialHand(MakeTutorialHandTemplate()),
      skins(SkinLoader::LoadFolder(AssetDir() + "/skins")) {
    if (skins.empty())
        engine::Log::Warning("No skins found in " + AssetDir() + "/skins; using the built-in look");
    engine_ = std::make_unique<engine::Engine>(std::move(clock), SeedFrom(options));
    GameData::UseStore(store.get());
    Utility::UseStorage(saveFiles.get());
    FirebaseAnalytics::UseDeviceId([] { return Utility::GetUDID(); });
    GameData::UseListener(dataEvents.get());
    GooglePlayerServiceMgr::UseClient(leaderboard.get());
    TrackingManager::UseService(analytics.get());
    NotificationManager::UseScheduler(notifications.get());
    IronSourceAdapter::UseSdk(ads.get());
    AdOverlay::UseStage(ads.get());
    AdsManager::UseHost(adsHost.get());
    AudioSystem::UseFolder(MusicDir());
    // --remote-config first, then the game services' values, then $BLENDRIX_REMOTE_CONFIG.
    std::string remoteSource = options.remoteConfig;
    if (remoteSource.empty() && servicesAccount)
        remoteSource = servicesAccount->BaseUrl() + "/v1/config";
    FirebaseRemoteConfigMgr::SetSource(LocalRemoteConfig::ResolveSource(remoteSource));
}

GameApp::~GameApp() {
    // The engine goes first: a destructor's body runs before the members are destroyed, so
    // anything the engine tears down can still reach the store, the ads and the other services.
    engine_.reset();
}

std::unique_ptr<engine::Scene> GameApp::BuildGame() {
    auto scene = BuildGameScene(templates, tutorialHand.get(), skins);
    ProgressNotice::Build(
        *scene, options.dataReadOnly ? ProgressNotice::DETAIL_UNLOCKED : ProgressNotice::DETAIL);
    UseFolders(*scene);
    return scene;
}

// The share picture and the privacy page write into the data folder.
void GameApp::UseFolders(engine::Scene& scene) const {
    if (auto* share = scene.FindObjectOfType<GameOverShareSocial>(true))
        share->dataDir = options.dataDir;
    if (auto* policy = scene.FindObjectOfType<PolicyController>(true)) {
        policy->assetDir = AssetDir();
        policy->dataDir = options.dataDir;
    }
}

// The scene has to be set before AwaitLaunch is given the engine; this holds for the demo scene
// too.
void GameApp::OpenScene() {
    OpenLaunchScene();
    HeadlessDriver::AwaitLaunch(*engine_);
}

void GameApp::OpenLaunchScene() {
    // The game keeps the engine's log quiet once it runs; BLENDRIX_LOG=1 keeps it on.
    const char* keep = std::getenv("BLENDRIX_LOG");
    // Only the exact value "1" keeps the log; "0", "true" or an empty value silence it. The null
    // test comes first since a std::string cannot be made from null. Storage and skin messages
    // from the constructor are issued before this point.
    if (keep == nullptr || std::string(keep) != "1")
        engine::Log::SetEnabled(false);
    if (options.scene == "demo") {
        engine_->SetScene(BuildDemoScene());
        return;
    }
    // The game is handed over as a function, so it is built when the launch scene calls for it and
    // not here. The lambda captures this, so the GameApp must still exist at that moment.
    engine_->SetScene(
        BuildLaunchScene([this] { return BuildGame(); }, StoreCheckSettings::FromEnvironment()));
}

}  // namespace blendrix
