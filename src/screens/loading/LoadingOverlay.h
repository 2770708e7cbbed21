#pragma once

#include <optional>
#include <string>

#include "engine/Time.h"
#include "framework/MonoSingleton.h"

namespace engine {
class GameObject;
class Scene;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

// A panel with a spinning arc and a status line over everything but the ad itself,
// shown while an ad is being fetched for the player. No game time passes while it is up;
// it spins on real time, so it keeps turning while the board is frozen.
class LoadingOverlay : public MonoSingleton<LoadingOverlay> {
public:
    // Above every screen and the top bar, under the ad.
    static constexpr int SORTING_ORDER = 1100;
    static constexpr float SPIN_DEGREES_PER_SECOND = 300;

    static LoadingOverlay* Build(engine::Scene& scene);

    void Show(const std::string& text);
    // Hides at once; on the play field the board runs again.
    void InstantHide();
    bool IsShowing() const { return showing; }
    const std::string& Text() const;

    void Update() override;

private:
    engine::GameObject* panel = nullptr;
    engine::UIImage* imgSpin = nullptr;
    engine::UILabel* txtStatus = nullptr;
    bool showing = false;
    std::optional<engine::GameTimeHold> hold;
};

}  // namespace blendrix
