/*
 * Holds the launch scene until the game may start, or shows the update panel instead. Update
 * drives it: Step runs the hold, the decision and the poll, then TakeGameScene builds the scene if
 * UpToDate has allowed it. Nothing here resets begun, checkAnswered or handedOver, so each of
 * those steps happens once per object.
 */
#include "services/SceneLoader.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/UILabel.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/RatingCotroller.h"
#include "services/StoreVersionCheck.h"

namespace blendrix {

namespace {
// Degrees per second, clockwise.
constexpr float SPINNER_SPEED = -300.0f;
}  // namespace

SceneLoader::SceneLoader() = default;
SceneLoader::~SceneLoader() = default;

void SceneLoader::Start() {
    Begin();
}

void SceneLoader::Begin() {
    if (begun)
        return;
    begun = true;
    if (content != nullptr)
        content->text = UPDATE_TEXT;
    if (forceUpdatePanel != nullptr)
        forceUpdatePanel->SetActive(false);
}

void SceneLoader::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    Step(dt);
    if (spinner != nullptr && !Decided())
        spinner->localRotation += SPINNER_SPEED * dt;
    if (std::unique_ptr<engine::Scene> game = TakeGameScene())
        engine::Engine::Get().LoadSceneDeferred(std::move(game));
}

void SceneLoader::Step(float unscaledDelta) {
    // Repeated here so that Step also works when called before Start; `begun` makes the later call
    // do nothing.
    Begin();
    // Polled ahead of the `tick` test, because `tick` is already false while a store check runs
    // and the return below would skip the poll.
    PollStoreCheck();
    if (!tick)
        return;
    timer += unscaledDelta;
    // The timer must pass the hold: at exactly 2.0 of 2 seconds it still waits. With 0, only the
    // configuration is awaited.
    const bool held = holdSeconds > 0 ? timer > holdSeconds : true;
    if (!held || !FirebaseRemoteConfigMgr::IsFinish())
        return;
    tick = false;
    if (FirebaseRemoteConfigMgr::ShouldForceUpdate())
        CheckForceUpdate();
    else
        UpToDate();
}

void SceneLoader::CheckForceUpdate() {
    if (check != nullptr)
        return;
    check = std::make_unique<StoreVersionCheck>();
    check->Start(store);
    // Start can finish at once when it has no usable address; polling here settles that in the
    // same frame.
    PollStoreCheck();
}

void SceneLoader::PollStoreCheck() {
    if (check == nullptr || checkAnswered || !check->Done())
        return;
    checkAnswered = true;
    if (!check->Reached()) {
        // An unreachable store must not keep anyone from playing.
        engine::Log::Warning("Store check failed (" + check->Error() + "); starting the game");
        UpToDate();
        return;
    }
    // One listed version whose text differs from the app's is enough for the panel. With none
    // listed, the game starts.
    for (const std::string& version : check->Versions()) {
        if (!CompareVersion(version)) {
            ForceUpdate();
            return;
        }
    }
    UpToDate();
}

bool SceneLoader::CompareVersion(const std::string& version) const {
    return version == store.appVersion;
}

void SceneLoader::ForceUpdate() {
    // Set even without a panel object, so Decided() turns true, while `allowed` stays false and
    // keeps the game scene out.
    panelShown = true;
    if (forceUpdatePanel != nullptr)
        forceUpdatePanel->SetActive(true);
    if (spinner != nullptr)
        spinner->gameObject().SetActive(false);
}

void SceneLoader::UpToDate() {
    allowed = true;
}

void SceneLoader::OnUpdateClicked() {
    RatingCotroller::RedirectRate();
}

std::unique_ptr<engine::Scene> SceneLoader::TakeGameScene() {
    if (!allowed || handedOver || !asyncLoad)
        return nullptr;
    // Set before the build runs, so a build that returns null is not tried again.
    handedOver = true;
    return asyncLoad();
}

}  // namespace blendrix
