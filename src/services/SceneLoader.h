#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "platform/StoreCheckSettings.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
class UILabel;
}  // namespace engine

namespace blendrix {

class StoreVersionCheck;

// The launch scene's gatekeeper. Each frame, in this order:
//   1. the hold: real time since the checks began, until it passes holdSeconds and the
//      remote configuration has arrived; then, once, the decision: the store check when
//      the configuration asks for it, else up to date;
//   2. a store check in progress is polled; its answer shows the update panel or lets
//      the game scene in;
//   3. an allowed game scene is built and swapped in at the end of the frame.
// The game scene is built only when it may become active: its creation steps then see
// the fetched values, never the built-in ones.
class SceneLoader : public engine::Component {
public:
    static constexpr const char* UPDATE_TEXT =
        "There is a newer version available for\ndownload! Please udpate the app by\nvisiting "
        "the Play Store";
    static constexpr float HOLD_SECONDS = 2.0f;

    SceneLoader();
    ~SceneLoader() override;

    // The game scene's build (set by the app before the first frame).
    std::function<std::unique_ptr<engine::Scene>()> asyncLoad;
    float timer = 0;
    engine::GameObject* forceUpdatePanel = nullptr;
    engine::UILabel* content = nullptr;
    engine::Transform* spinner = nullptr;  // turns while the launch waits
    bool tick = true;
    // The shortest hold; the headless driver sets 0.
    float holdSeconds = HOLD_SECONDS;
    StoreCheckSettings store;

    void Start() override;
    void Update() override;
    // The hold, the decision and the store check's poll, for `unscaledDelta` seconds more.
    void Step(float unscaledDelta);

    void OnUpdateClicked();
    void ForceUpdate();
    void UpToDate();
    void CheckForceUpdate();
    bool CompareVersion(const std::string& version) const;

    // The launch is settled: the game scene may come in, or the panel holds the player.
    bool Decided() const { return allowed || panelShown; }
    bool UpdatePanelShown() const { return panelShown; }
    bool StoreChecked() const { return check != nullptr; }
    // The game scene once allowed, at most once; null before (or without a build).
    std::unique_ptr<engine::Scene> TakeGameScene();

private:
    void Begin();
    void PollStoreCheck();

    std::unique_ptr<StoreVersionCheck> check;
    bool begun = false;
    bool allowed = false;
    bool handedOver = false;
    bool panelShown = false;
    bool checkAnswered = false;
};

}  // namespace blendrix
