#include "app/GameApp.h"

#include <cstdlib>
#include <random>

#include "app/DemoScene.h"
#include "app/GameSceneBuilder.h"
#include "data/GameData.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "platform/MemoryPreferenceStore.h"
#include "presentation/SkinLoader.h"

namespace blendrix {

namespace {
uint64_t SeedFrom(const Options& o) {
    if (o.seed)
        return *o.seed;
    std::random_device rd;
    return (uint64_t(rd()) << 32) ^ rd();
}
}  // namespace

std::string GameApp::AssetDir() {
    if (const char* dir = std::getenv("BLENDRIX_ASSETS"); dir != nullptr && *dir != '\0')
        return dir;
    return BLENDRIX_ASSET_DIR;
}

GameApp::GameApp(const Options& opts, std::unique_ptr<engine::Clock> clock)
    : options(opts),
      store(std::make_unique<MemoryPreferenceStore>()),
      templates(MakeBlockTemplates()),
      skins(SkinLoader::LoadFolder(AssetDir() + "/skins")) {
    if (skins.empty())
        engine::Log::Warning("No skins found in " + AssetDir() + "/skins; using the built-in look");
    engine_ = std::make_unique<engine::Engine>(std::move(clock), SeedFrom(options));
    GameData::UseStore(store.get());
}

GameApp::~GameApp() {
    engine_.reset();
}

void GameApp::OpenScene() {
    if (options.scene == "demo") {
        engine_->SetScene(BuildDemoScene());
    } else {
        engine_->SetScene(BuildGameScene(templates, skins));
    }
    // The game keeps the engine's log quiet once it runs; BLENDRIX_LOG=1 keeps it on.
    const char* keep = std::getenv("BLENDRIX_LOG");
    if (keep == nullptr || std::string(keep) != "1")
        engine::Log::SetEnabled(false);
}

}  // namespace blendrix
