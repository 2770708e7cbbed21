#include "screens/GameState.h"

namespace blendrix {

void GameState::OnEnter(bool /*isAnim*/) {
    isShowing = true;
}
void GameState::OnExit(bool /*isAnim*/) {
    isShowing = false;
}

}  // namespace blendrix
