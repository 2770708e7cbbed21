/*
 * Retries the remote promotion at fixed intervals until one item is accepted.
 */
#include "services/ButtonShowNewGame.h"

#include "services/FirebaseRemoteConfigMgr.h"
#include "services/WWWImage.h"

namespace blendrix {

void ButtonShowNewGame::Start() {
    if (wwwImage != nullptr) {
        wwwImage->delegateImageLoaded = [this] {
            if (onPromoReady)
                onPromoReady();
        };
    }
    // Runs after the callback is set: the base wraps it, and setting it later would lose the step
    // that enables the button.
    ButtonMoreGames::Start();
    StartRoutine(C_LoadNewGame());
}

engine::Routine ButtonShowNewGame::C_LoadNewGame() {
    while (!LoadData(FirebaseRemoteConfigMgr::newGame()))
        co_await engine::WaitForSeconds(RETRY_SECONDS);
}

}  // namespace blendrix
