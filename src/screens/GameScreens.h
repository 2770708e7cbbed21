#pragma once

#include "game/ScreenHost.h"

namespace blendrix {

// The screens and the bar as the game controller sees them. Each call finds the state
// manager and the bar as they are at that moment, so a scene without them does nothing.
class GameScreens : public ScreenHost {
public:
    void LoadNextState(const std::string& name) override;
    std::string CurrentStateName() const override;
    bool IsInGame() const override;
    void EnableShield() override;
    void ShowAdBreak() override;
    void OpenDiamondShopShort() override;
    void ShowLoading(const std::string& text) override;
    void InstantHideLoading() override;

    void ShowTapToPlay() override;
    void HideTapToPlay() override;
    void OnTapToPlay() override;
    void DisableTouch() override;

    void CheckVisibleHighScore() override;
    void HideCrownScore() override;
    void OnReplay() override;
    void OnPause() override;
    void ShowPauseRedCircle() override;
    void OnBeatTheBest(bool isRestore) override;
    void FinishTutorial() override;
};

}  // namespace blendrix
