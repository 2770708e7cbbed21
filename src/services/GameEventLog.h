#pragma once

#include <string>

namespace blendrix {

// The game's analytics events. The analytics service arrives later; until then
// these record nothing.
class GameEventLog {
public:
    static void LogNewGame(const std::string& skinID);
    static void LogUseTap();
    static void LogUseDrag();
    static void LogUnlockSkin(int count);
    static void LogSession(int count);
    static void LogAdClicks();
    static void LogGameDuration();
    static void LogOnWatchVideoToPlayOn(bool watched);

    // True at launch; false while the player is away from the game screen because the
    // game itself sent them (an ad, the leaderboard), so coming back is no new session.
    static bool& sessionFlag();
};

}  // namespace blendrix
