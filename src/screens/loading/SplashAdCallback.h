#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

namespace blendrix {

// The entry point for a platform that reports the return to the foreground to a scene
// object of its own. On desktop the game controller's pause notification does this work,
// so nothing calls DidEnterForeground here: both answering one return would count the
// session twice.
class SplashAdCallback : public engine::Component {
public:
    static constexpr char LOADING_TEXT[] = "LOADING SPONSOR MESSAGE...";

    void DidEnterForeground();
    static void AfterShowSplashAd();

private:
    engine::Routine DelayShowInters();
};

}  // namespace blendrix
