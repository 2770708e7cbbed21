#pragma once

#include <string>

#include "engine/Math.h"
#include "framework/MonoSingleton.h"

namespace blendrix {

// The top bar. Its pieces and motions arrive with the screens; the board already
// calls it where the bar reacts.
class GameBarController : public MonoSingleton<GameBarController> {
public:
    void OnReplay() {}
    void OnPause() {}
    void CheckVisibleHighScore() {}
    void HideCrownScore() {}
    void ShowPauseRedCircle() {}
    void HidePauseRedCircle() {}
    void OnBeatTheBest(bool /*isRestore*/) {}
    void FinishTutorial() {}
    void OnChangeState(const std::string& /*currentState*/, const std::string& /*nextState*/) {}
    void UpdateTheme() {}
    // Flies one diamond from `worldPosition` to the counter and credits it.
    void IncreaseSingleDiamond(engine::Vec3 worldPosition);
};

}  // namespace blendrix
