/*
 * Handles the end of a share: starts the delayed reward if one is due, records the share and
 * refreshes the game-over screen.
 */
#include "services/ShareCallback.h"
#include "data/Wallet.h"

#include <cassert>

#include "services/FirebaseRemoteConfigMgr.h"
#include "services/ShareEndVerify.h"
#include "services/ShareScreens.h"

namespace blendrix {

void ShareCallback::DidShareSocialIOSDone() {
    assert(stateEnd != nullptr && "the game-over screen is wired to the share callback");
    // Must be asked before ShareSuccess stamps the current time, or the 24-hour wait would already
    // apply to this share.
    if (ShareEndVerify::MeetConditionToShareFreeCoin())
        StartRoutine(C_Reward(FirebaseRemoteConfigMgr::shareFreeDiamond()));
    ShareEndVerify::ShareSuccess();
    stateEnd->UpdateFreeSkinShare();
}

void ShareCallback::DidShareSocialIOSCancelled() {
    stateEnd->UpdateFreeSkinShare();
}

engine::Routine ShareCallback::C_Reward(int amount) {
    co_await engine::WaitForSecondsRealtime(REWARD_DELAY);
    Wallet::Credit(amount, DiamondReason::ShareReward);
}

}  // namespace blendrix
