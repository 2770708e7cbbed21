#pragma once

#include "engine/Component.h"

namespace engine {
class Canvas;
}

namespace blendrix {

// Base of every screen; the screen's object name is its screen name.
class GameState : public engine::Component {
public:
    engine::Canvas* canvas = nullptr;
    bool isShowing = false;

    virtual void OnEnter(bool isAnim = true);
    virtual void OnExit(bool isAnim = true);
    virtual void OnKeyBack() {}
    virtual void UpdateTheme() {}
    virtual void OnFinishAnimIn() {}

protected:
    bool isPrepareToShowInter = false;
};

}  // namespace blendrix
