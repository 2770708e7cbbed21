#pragma once

#include "engine/Routine.h"
#include "framework/MonoSingleton.h"

namespace blendrix {

class ShareScreens;

// Pays a share's reward and refreshes the game-over screen. The share's outcome is not
// awaited: a share counts as done once the sheet is asked for.
class ShareCallback : public MonoSingleton<ShareCallback> {
public:
    static constexpr float REWARD_DELAY = 0.3f;

    ShareScreens* stateEnd = nullptr;  // wired by the scene builder

    void DidShareSocialIOSDone();
    // For a platform that reports a cancelled share; the game itself never calls it.
    void DidShareSocialIOSCancelled();

private:
    engine::Routine C_Reward(int amount);
};

}  // namespace blendrix
