/*
 * Forwards each GameData notification to its analytics event; the ad click carries no count, so
 * LogAdClicks reads the total itself.
 */
#include "services/GameDataEventLog.h"

#include "services/GameEventLog.h"

namespace blendrix {

void GameDataEventLog::OnSkinUnlocked(int count) {
    GameEventLog::LogUnlockSkin(count);
}

void GameDataEventLog::OnSessionCounted(int count) {
    GameEventLog::LogSession(count);
}

void GameDataEventLog::OnAdClicked() {
    GameEventLog::LogAdClicks();
}

}  // namespace blendrix
