#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace blendrix {

// One row of a leaderboard. Ranks start at 1; equal scores share a rank.
struct LeaderboardEntry {
    int64_t rank = 0;
    std::string playerId;
    std::string playerName;
    int64_t score = 0;
};

// The answer to a load: `ok` is false when the service could not answer (not signed
// in, no connection); `player` is the signed-in player's own row when they have one.
struct LeaderboardScores {
    bool ok = false;
    std::vector<LeaderboardEntry> entries;
    std::optional<LeaderboardEntry> player;
};

// Where a load starts: the best score, or the player's own row.
enum class LeaderboardStart { TopScores, PlayerCentered };

// The platform's online leaderboard service. Loads cover the public, all-time scores.
// Every callback runs exactly once, on the main thread, possibly before the call
// returns; a driver that works on another thread hands its result over through
// MainThreadDispatcher.
class LeaderboardClient {
public:
    using AuthenticateDone = std::function<void(bool success)>;
    using ScoresDone = std::function<void(const LeaderboardScores& scores)>;

    virtual ~LeaderboardClient() = default;

    // Initialises and activates the client; once, before any other call.
    virtual void Activate() = 0;
    // Signs the local player in.
    virtual void Authenticate(AuthenticateDone onDone) = 0;
    // Reports a score of the signed-in player; the service keeps the best one.
    // There is no answer: a report that cannot be made is logged and dropped.
    virtual void ReportScore(int64_t score, const std::string& leaderboardId) = 0;
    // Up to `rowCount` rows from `start`, with the player's own row.
    virtual void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                            ScoresDone onDone) = 0;
    // Whether the device can reach a network at all.
    virtual bool IsNetworkReachable() = 0;
    // Whether signing in or showing the service's own leaderboard sends the app to the
    // background (a phone's service does), so that coming back is no new session.
    virtual bool LeavesApp() const = 0;
};

}  // namespace blendrix
