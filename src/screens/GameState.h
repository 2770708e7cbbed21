#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Component.h"
#include "ui/AnimatedScreen.h"

namespace engine {
class Button;
class Canvas;
}  // namespace engine

namespace blendrix {

class ScreenAnimator;

// Base of every screen; the screen's object name is its screen name. Entering plays the
// screen's "In" animation, exiting its "Out" (scene data, see ScreenAnimator).
class GameState : public engine::Component, public AnimatedScreen {
public:
    engine::Canvas* canvas = nullptr;
    ScreenAnimator* anim = nullptr;  // looked up when the object is created
    bool isShowing = false;
    uint64_t enteredAt = 0;  // the state manager's count when it was last entered
    // Where the keys' focus ring starts on this screen; null: its first button.
    engine::Button* firstFocus = nullptr;

    void Awake() override;

    virtual void OnEnter(bool isAnim = true);
    virtual void OnExit(bool isAnim = true);
    // The back key while this screen is current: what its close control does, if it has one.
    virtual void OnKeyBack() {}
    virtual void UpdateTheme() {}
    // The end of the "In" animation (raised by the animation, not by code).
    void OnFinishAnimIn() override {}
    bool IsShowing() const override { return isShowing; }

    void ShowInter();
    void ShowInterToGame();
    const std::string& Name() const;

protected:
    // Back through the bar's back button: the close control of the menus that show it.
    static void BackThroughBar();

    bool isPrepareToShowInter = false;

private:
    void ShowInterThen(bool resumeBoard);
};

}  // namespace blendrix
