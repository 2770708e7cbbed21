#pragma once

namespace blendrix {

// What a finished share asks of the screens above: the reward through the top bar and a
// refresh of the game-over screen's share buttons. The game-over screen implements it.
class ShareScreens {
public:
    virtual ~ShareScreens() = default;
    virtual void IncreaseDiamond(int amount, bool isLessThanNormal) = 0;
    virtual void UpdateFreeSkinShare() = 0;
};

}  // namespace blendrix
