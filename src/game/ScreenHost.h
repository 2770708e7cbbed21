#pragma once

#include <string>

namespace blendrix {

// What the game controller asks of the screens and the top bar. Declared here, below the
// screens, and implemented by them; the scene builder hands one to GameManager.
class ScreenHost {
public:
    virtual ~ScreenHost() = default;

    // --- screens ---
    virtual void LoadNextState(const std::string& name) = 0;
    virtual std::string CurrentStateName() const = 0;
    virtual bool IsInGame() const = 0;
    virtual void EnableShield() = 0;
    // The ad break the game decided on: the shield goes up and "AdBreak" opens.
    virtual void ShowAdBreak() = 0;
    // The diamond shop, opened because a booster cost more than the balance: it says so.
    virtual void OpenDiamondShopShort() = 0;

    // The loading overlay, shown while the resume interstitial is fetched.
    virtual void ShowLoading(const std::string& text) = 0;
    virtual void InstantHideLoading() = 0;

    // --- the play field ---
    virtual void ShowTapToPlay() = 0;
    virtual void HideTapToPlay() = 0;
    virtual void OnTapToPlay() = 0;
    virtual void DisableTouch() = 0;

    // --- the top bar ---
    virtual void CheckVisibleHighScore() = 0;
    virtual void HideCrownScore() = 0;
    virtual void OnReplay() = 0;
    virtual void OnPause() = 0;
    virtual void ShowPauseRedCircle() = 0;
    virtual void OnBeatTheBest(bool isRestore) = 0;
    virtual void FinishTutorial() = 0;
};

}  // namespace blendrix
