#pragma once

namespace blendrix {

// What a finished share asks of the screens above: a refresh of the game-over screen's
// share buttons (the reward goes to the wallet). The game-over screen implements it.
class ShareScreens {
public:
    virtual ~ShareScreens() = default;
    virtual void UpdateFreeSkinShare() = 0;
};

}  // namespace blendrix
