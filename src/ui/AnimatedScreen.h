#pragma once

namespace blendrix {

// What a ScreenAnimator tells the screen on its object, and asks of it. The screens'
// base implements it, so the animator needs nothing from the screens above it.
class AnimatedScreen {
public:
    virtual ~AnimatedScreen() = default;
    // The end of the "In" animation (raised by the animation, not by code).
    virtual void OnFinishAnimIn() = 0;
    // Still (or again) wanted on screen: an "Out" that ends then leaves the object active.
    virtual bool IsShowing() const = 0;
};

}  // namespace blendrix
