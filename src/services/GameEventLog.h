#pragma once

#include <optional>
#include <string>

namespace blendrix {

// The game's own analytics events. They go straight to the analytics service, ready or
// not; what the service does with early events is its own affair.
class GameEventLog {
public:
    static void LogNewGame(const std::string& skinName, bool challengeMode);
    static void LogOnWatchVideoToPlayOn(bool isRewarded);
    static void LogGameDuration(float gameDurationSeconds);
    static void LogStartAdbreak();
    static void LogFinishAdbreak();
    static void LogUseTap();
    static void LogUseDrag();
    static void LogCanShowSplashAd();
    static void LogSession(int value);
    static void LogAdClicks();
    static void LogUnlockSkin(int value);
    static void LogHighNum() {}
    static void SetUserProperty(const std::string& name, const std::string& value);

    // The minute bucket a run of that length reports, none from an hour on.
    static std::optional<int> DurationBucket(float gameDurationSeconds);

    // True at launch; false while the player is away from the game screen because the
    // game itself sent them (an ad, the leaderboard), so coming back is no new session.
    static bool& sessionFlag();
};

}  // namespace blendrix
