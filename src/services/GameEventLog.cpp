#include "services/GameEventLog.h"

#include "engine/Engine.h"

namespace blendrix {

void GameEventLog::LogNewGame(const std::string&) {}
void GameEventLog::LogUseTap() {}
void GameEventLog::LogUseDrag() {}
void GameEventLog::LogUnlockSkin(int) {}
void GameEventLog::LogSession(int) {}
void GameEventLog::LogAdClicks() {}
void GameEventLog::LogGameDuration() {}
void GameEventLog::LogOnWatchVideoToPlayOn(bool) {}

namespace {
struct SessionStatics {
    bool sessionFlag = true;
};
}  // namespace

bool& GameEventLog::sessionFlag() {
    return engine::Engine::Get().Globals<SessionStatics>().sessionFlag;
}

}  // namespace blendrix
