#include "services/GameEventLog.h"

namespace blendrix {

void GameEventLog::LogNewGame(const std::string&) {}
void GameEventLog::LogUseTap() {}
void GameEventLog::LogUseDrag() {}
void GameEventLog::LogUnlockSkin(int) {}
void GameEventLog::LogSession(int) {}
void GameEventLog::LogAdClicks() {}
void GameEventLog::LogGameDuration() {}
void GameEventLog::LogOnWatchVideoToPlayOn(bool) {}

}  // namespace blendrix
