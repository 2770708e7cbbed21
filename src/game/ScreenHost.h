#pragma once

#include <string>

#include "engine/Math.h"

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
    virtual bool CanShowInter() const = 0;
    virtual bool CanShowAdBreak() const = 0;
    virtual void CheckAndShowAdBreak() = 0;
    virtual void ResetAdBreakTime() = 0;
    // A booster was carried out: an ad break keeps its distance.
    virtual void AfterUseBooster() = 0;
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
    // A diamond won on the board flies from `worldPosition` to the counter and is credited.
    virtual void IncreaseSingleDiamond(engine::Vec3 worldPosition) = 0;
    // The balance changed without the bar: the counter shows the stored value again.
    virtual void ShowStoredDiamonds() = 0;
    // Diamonds spent on the board (a paid booster): taken and counted down on the bar.
    virtual void DecreaseDiamond(int volume) = 0;
};

}  // namespace blendrix
