#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "screens/GameState.h"

namespace engine {
class RectTransform;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class IconView;

// The "AdBreak" screen: announces an interstitial in the middle of a run. The board
// freezes, a bar fills for 0.9 s of real time, the ad shows, and its end, shown or not,
// leads back to "Game" with the ad clock at 0.
class StateAdbreak : public GameState {
public:
    static constexpr int64_t ANNOUNCE_MICROS = 900'000;

    engine::UIImage* imgFill = nullptr;
    engine::RectTransform* part1 = nullptr;
    engine::UILabel* part1Text = nullptr;
    engine::Vec2 part1OriginPos{};
    // Recoloured with the skin.
    engine::UIImage* imgDim = nullptr;
    engine::UIImage* imgIconDisc = nullptr;
    IconView* imgVideo = nullptr;
    engine::UILabel* txtThanks = nullptr;
    engine::UIImage* imgTrack = nullptr;

    void OnEnter(bool isAnim = true) override;
    void OnExit(bool isAnim = true) override;
    void UpdateTheme() override;
    void Update() override;

    // Raised by the "In" animation.
    void StartCount();
    void UpdateFillImage(float percent);

    double ShowAdTimer() const { return static_cast<double>(countedMicros) * 1e-6; }
    bool IsCounting() const { return startCount; }

private:
    static void OnAdFinished();

    // Whole microseconds of real time, so the 0.9 s end on an exact frame.
    int64_t countedMicros = 0;
    bool startCount = false;
};

}  // namespace blendrix
