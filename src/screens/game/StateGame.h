#pragma once

#include "screens/GameState.h"
#include "screens/game/StateGameState.h"

namespace engine {
class CanvasGroup;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

// The "Game" screen: the full-screen touch panel the board is played through, and
// the tap-to-play sign that stands over the board before each run.
class StateGame : public GameState {
public:
    engine::CanvasGroup* partTapToPlay = nullptr;
    engine::UIImage* panelTouch = nullptr;
    engine::UIImage* imgBG = nullptr;
    engine::UILabel* txtTapToPlay = nullptr;  // takes the sign's colour
    engine::UIImage* imgTapToPlayBG = nullptr;
    engine::UIImage* imgTapToPlayFG = nullptr;

    void OnEnter(bool isAnim = true) override;
    void OnExit(bool isAnim = true) override;
    void UpdateTheme() override;

    void ShowTapToPlay();
    void OnTapToPlay();
    void HideTapToPlay();
    void DisableTouch();
    void ActiveTouch();
    bool TouchActive() const;

    void SetState(StateGameState state);
    StateGameState GState() const { return gState; }
    bool IsStartFromShowing() const { return gState == StateGameState::StartFrom; }
    void OnChooseModeClicked();

private:
    StateGameState gState = StateGameState::None;
};

}  // namespace blendrix
