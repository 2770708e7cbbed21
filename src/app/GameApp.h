#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/BlockTemplates.h"
#include "app/CommandLine.h"
#include "presentation/SkinProperty.h"

namespace engine {
class Clock;
class Engine;
class Scene;
}  // namespace engine

namespace blendrix {

class AdsHost;
class LocalAdNetwork;
class AnalyticsService;
class GameDataListener;
class LeaderboardClient;
class NotificationScheduler;
class PreferenceStore;
class SaveFileStorage;
class ServicesAccount;

// Owns every subsystem in dependency order, so they are torn down in reverse:
// the store outlives the templates, the templates outlive the engine and its scene.
class GameApp {
public:
    GameApp(const Options& options, std::unique_ptr<engine::Clock> clock);
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    ~GameApp();

    engine::Engine& engine() { return *engine_; }
    PreferenceStore& preferences() { return *store; }
    // Makes the scene the options ask for active, ready to play: the launch scene settles
    // at once (no hold, but after the remote configuration) and the game scene follows.
    void OpenScene();
    // The launch scene with its splash and hold; the game scene follows when it allows.
    void OpenLaunchScene();

    static std::string AssetDir();
    static std::string MusicDir();

private:
    std::unique_ptr<engine::Scene> BuildGame();
    void UseFolders(engine::Scene& scene) const;

    Options options;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<SaveFileStorage> saveFiles;
    // With --services: the player the leaderboard and the analytics uploads share.
    std::unique_ptr<ServicesAccount> servicesAccount;
    std::unique_ptr<GameDataListener> dataEvents;
    std::unique_ptr<LeaderboardClient> leaderboard;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<NotificationScheduler> notifications;
    std::unique_ptr<LocalAdNetwork> ads;
    std::unique_ptr<AdsHost> adsHost;
    BlockTemplates templates;
    std::unique_ptr<engine::Prefab> tutorialHand;
    std::vector<SkinProperty> skins;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace blendrix
