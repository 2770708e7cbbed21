#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Scene;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class AdStage;
struct AdShowing;

// Draws the ad the network is showing as a full-screen overlay above every screen: a
// sponsor card (its LEARN MORE opens the ad's link), a countdown ring and bar, and a
// close control. A rewarded video pays only when the countdown runs out; the close
// control ends it early without reward.
// While the ad asks for a script's answer the countdown stands still.
// It also gives the network its clock once per frame (AdStage::Pump).
class AdOverlay : public engine::Component {
public:
    static constexpr int SORTING_ORDER = 1200;

    // Set by the app before the scene is built; may be null (then nothing shows).
    static void UseStage(AdStage* stage);
    static AdStage* Stage();

    static AdOverlay* Build(engine::Scene& scene);

    bool IsShowing() const { return visible; }
    void OnAdCloseClicked();
    void Update() override;
    int64_t WakeInMicros(const engine::TimeState& time) const override;

private:
    void Show(const AdShowing& ad);
    void Hide();
    void Refresh(const AdShowing& ad);

    engine::GameObject* panel = nullptr;
    engine::GameObject* learnMore = nullptr;
    engine::UILabel* txtTitle = nullptr;
    engine::UILabel* txtHint = nullptr;
    engine::UILabel* txtCount = nullptr;
    engine::UILabel* txtCaption = nullptr;
    engine::UIImage* imgRing = nullptr;
    engine::UIImage* imgBar = nullptr;
    bool visible = false;
    float elapsed = 0;
    int shownNumber = -1;
};

}  // namespace blendrix
