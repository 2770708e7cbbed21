#pragma once

#include <memory>
#include <string>

#include "platform/LeaderboardClient.h"
#include "platform/LeaderboardSettings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace blendrix {

// The leaderboard of this build, kept on the device: every player who signs in on this
// data folder has one row per leaderboard holding their best reported score, in the
// table `leaderboard_scores` of the game's SQLite file. Ranks are places among those
// rows, equal scores sharing a rank. The file is small and local, so every call does its
// work at once on the main thread and calls back before it returns.
class SqliteLeaderboardClient final : public LeaderboardClient {
public:
    // Rows a single load answers at most.
    static constexpr int MAX_ROWS = 100;

    // `path` is the database file (the preferences' file; the tables do not meet).
    // Null with `error` set when the file cannot be used.
    static std::unique_ptr<SqliteLeaderboardClient> Open(const std::string& path,
                                                         LeaderboardSettings settings,
                                                         std::string& error);
    // Scores kept for this session only.
    static std::unique_ptr<SqliteLeaderboardClient> OpenInMemory(LeaderboardSettings settings);
    ~SqliteLeaderboardClient() override;

    void Activate() override;
    void Authenticate(AuthenticateDone onDone) override;
    void ReportScore(int64_t score, const std::string& leaderboardId) override;
    void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    ScoresDone onDone) override;
    bool IsNetworkReachable() override;
    // Signing in asks nothing and the board is the game's own overlay.
    bool LeavesApp() const override { return false; }

    bool IsAuthenticated() const { return authenticated; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    SqliteLeaderboardClient(sqlite3* db, LeaderboardSettings settings, std::string where);
    static std::unique_ptr<SqliteLeaderboardClient> OpenAt(const std::string& path,
                                                           LeaderboardSettings settings,
                                                           bool inMemory, std::string& error);
    bool Setup(bool inMemory, std::string& reason);
    bool Prepare(std::string& reason);
    void WarnAboutUnusableRows();
    // Fills `scores`; false on a database error (logged).
    bool ReadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    LeaderboardScores& scores);
    bool ReadPlayerRow(const std::string& leaderboardId, LeaderboardEntry& entry, int64_t& place,
                       bool& found);
    void Warn(const char* operation, int code);

    std::unique_ptr<sqlite3, DbCloser> db;
    Statement reportScore;
    Statement selectPlayer;
    Statement selectPage;
    LeaderboardSettings settings;
    std::string where;  // for the log
    bool authenticated = false;
};

}  // namespace blendrix
