/*
 * Keeps the best score per player and leaderboard in a SQLite table and answers ranked pages from
 * it. Both ways of opening lead to OpenAt, where Setup configures the connection, creates the
 * tables and prepares the three statements that later calls reuse. Authenticate has to succeed
 * before ReportScore or LoadScores touch the database. Once the client is open, a failed report or
 * load is logged as a warning, and a load still calls back.
 */
#include "platform/SqliteLeaderboardClient.h"

#include <sqlite3.h>

#include <algorithm>

#include "engine/Log.h"
#include "platform/NetworkReachability.h"
#include "platform/SqlitePreferenceStore.h"
#include "platform/SqliteStatementUse.h"

namespace blendrix {

namespace {

// The table only grows: new columns come with defaults and every statement names the
// columns it uses. `schema_versions` tells a later build which columns it finds.
// `achieved` orders equal scores on the board: who reached the score first is listed first.
constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS schema_versions ("
    " name TEXT PRIMARY KEY NOT NULL,"
    " version INTEGER NOT NULL"
    ") WITHOUT ROWID;"
    "INSERT OR IGNORE INTO schema_versions (name, version) VALUES ('leaderboard_scores', 1);"
    "CREATE TABLE IF NOT EXISTS leaderboard_scores ("
    " leaderboard_id TEXT NOT NULL,"
    " player_id TEXT NOT NULL,"
    " player_name TEXT NOT NULL DEFAULT '',"
    " score INTEGER NOT NULL,"
    " achieved INTEGER NOT NULL DEFAULT 0,"
    " PRIMARY KEY (leaderboard_id, player_id)"
    ") WITHOUT ROWID";

// A better score replaces the kept one; a lower or equal one changes nothing.
constexpr const char* REPORT_SCORE =
    "INSERT INTO leaderboard_scores (leaderboard_id, player_id, player_name, score, achieved)"
    " VALUES (?1, ?2, ?3, ?4,"
    "  (SELECT COALESCE(MAX(achieved), 0) + 1 FROM leaderboard_scores))"
    " ON CONFLICT (leaderboard_id, player_id) DO UPDATE SET"
    "  score = excluded.score, player_name = excluded.player_name, achieved = excluded.achieved"
    "  WHERE typeof(leaderboard_scores.score) <> 'integer'"
    "   OR excluded.score > leaderboard_scores.score";

// Only whole-number scores take part: another tool may have written anything.
// `rank` counts the better scores (ties share it); `place` is the listing order.
constexpr const char* RANKED =
    "WITH ranked AS ("
    " SELECT player_id, player_name, score,"
    "  RANK() OVER (ORDER BY score DESC) AS rank,"
    "  ROW_NUMBER() OVER (ORDER BY score DESC, achieved, player_id) AS place"
    " FROM leaderboard_scores"
    " WHERE leaderboard_id = ?1 AND typeof(score) = 'integer') ";

// `error` is written only on failure, so one string can go through several calls and still be
// empty if they all succeeded.
bool Execute(sqlite3* db, const char* sql, std::string& error) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    error = sqlite3_errmsg(db);
    return false;
}

// Columns are read by position: both SELECTs on `ranked` must begin with player_id, player_name,
// score and rank, in this order.
LeaderboardEntry ReadEntry(sqlite3_stmt* stmt) {
    LeaderboardEntry entry;
    entry.playerId = SqliteStatementUse::ColumnText(stmt, 0);
    entry.playerName = SqliteStatementUse::ColumnText(stmt, 1);
    entry.score = sqlite3_column_int64(stmt, 2);
    entry.rank = sqlite3_column_int64(stmt, 3);
    return entry;
}

}  // namespace

void SqliteLeaderboardClient::DbCloser::operator()(sqlite3* handle) const {
    // The v2 form puts off the close while statements are still open, where plain sqlite3_close
    // would refuse with SQLITE_BUSY and leave the connection open.
    sqlite3_close_v2(handle);
}
void SqliteLeaderboardClient::StatementFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SqliteLeaderboardClient::SqliteLeaderboardClient(sqlite3* handle, LeaderboardSettings s,
                                                 std::string w)
    : db(handle), settings(std::move(s)), where(std::move(w)) {}

// Statements go before the connection: members are destroyed in reverse order.
SqliteLeaderboardClient::~SqliteLeaderboardClient() = default;

std::unique_ptr<SqliteLeaderboardClient> SqliteLeaderboardClient::Open(const std::string& path,
                                                                       LeaderboardSettings settings,
                                                                       std::string& error) {
    // The path is checked before SQLite sees it, so a refused one creates no file. OpenInMemory
    // goes round this check, as ":memory:" is no file name.
    if (std::string reason; !SqliteStatementUse::NamesAreFiles(path, reason)) {
        error = "cannot keep leaderboard scores at " + path + ": " + reason;
        return nullptr;
    }
    return OpenAt(path, std::move(settings), false, error);
}

std::unique_ptr<SqliteLeaderboardClient> SqliteLeaderboardClient::OpenInMemory(
    LeaderboardSettings settings) {
    std::string error;
    auto client = OpenAt(":memory:", std::move(settings), true, error);
    // This way of opening has no error parameter, so the reason goes to the log and the caller
    // just gets null.
    if (!client)
        engine::Log::Error(error);
    return client;
}

std::unique_ptr<SqliteLeaderboardClient> SqliteLeaderboardClient::OpenAt(
    const std::string& path, LeaderboardSettings settings, bool inMemory, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The client owns the handle from here on, also when opening failed.
    std::unique_ptr<SqliteLeaderboardClient> client(new SqliteLeaderboardClient(
        raw, std::move(settings), inMemory ? "memory (this session only)" : path));
    std::string reason;
    // The message belongs to the connection and must be read while `client` still holds it. SQLite
    // gives no handle when it cannot allocate one; then only the code can be put into words.
    if (rc != SQLITE_OK)
        reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    else
        client->Setup(inMemory, reason);
    // Setup's return value is not used: each of its failures leaves a text in `reason`, and an
    // empty one means success. A new failure path there has to fill it too. Returning null
    // destroys the client, which closes the connection.
    if (!reason.empty()) {
        error = "cannot keep leaderboard scores at " + path + ": " + reason;
        return nullptr;
    }
    return client;
}

bool SqliteLeaderboardClient::Setup(bool inMemory, std::string& reason) {
    sqlite3* handle = db.get();
    // The codes that Warn logs become the detailed ones, such as SQLITE_IOERR_WRITE instead of
    // plain SQLITE_IOERR.
    sqlite3_extended_result_codes(handle, 1);
    // The preferences share the file; each side waits this long for the other.
    sqlite3_busy_timeout(handle, 1000);
    // SQLite may open a write-protected file for reading only, although read-write was asked for,
    // and still report success. Testing here makes opening fail instead of a later write.
    if (sqlite3_db_readonly(handle, "main") == 1) {
        reason = "the file is read-only";
        return false;
    }
    // The same durability as the preferences (see SqlitePreferenceStore::Setup).
    // Appended, not concatenated: GCC 12 misreads the inlined `+` (-Warray-bounds).
    std::string journal = "PRAGMA journal_mode=";
    journal += SqlitePreferenceStore::JOURNAL_MODE;
    if (!inMemory && (!Execute(handle, journal.c_str(), reason) ||
                      !Execute(handle, "PRAGMA synchronous=NORMAL", reason)))
        return false;
    if (!Execute(handle, SCHEMA, reason))
        return false;
    // Comes after the schema, because SQLite looks up tables and columns while preparing and would
    // fail on a new file.
    if (!Prepare(reason))
        return false;
    // Unusable rows are only reported; they do not keep the client from opening.
    WarnAboutUnusableRows();
    return true;
}

bool SqliteLeaderboardClient::Prepare(std::string& reason) {
    struct Entry {
        Statement* target;
        std::string sql;
    };
    // Both queries start with the shared RANKED text, so ?1 is the leaderboard id in each and
    // their own parameters start at ?2.
    const Entry entries[] = {
        {&reportScore, REPORT_SCORE},
        {&selectPlayer,
         std::string(RANKED).append("SELECT player_id, player_name, score, rank, place FROM ranked"
                                    " WHERE player_id = ?2")},
        {&selectPage,
         std::string(RANKED).append("SELECT player_id, player_name, score, rank FROM ranked"
                                    " WHERE place > ?2 ORDER BY place LIMIT ?3")},
    };
    for (const Entry& e : entries) {
        sqlite3_stmt* raw = nullptr;
        // The persistent flag tells SQLite that the statement will be kept for long and used many
        // times.
        if (sqlite3_prepare_v3(db.get(), e.sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &raw,
                               nullptr) != SQLITE_OK) {
            // The message is copied before finalize, a further SQLite call that could change it.
            // Statements prepared in earlier rounds stay with their members and go with the
            // client.
            reason = sqlite3_errmsg(db.get());
            sqlite3_finalize(raw);
            return false;
        }
        e.target->reset(raw);
    }
    return true;
}

void SqliteLeaderboardClient::WarnAboutUnusableRows() {
    sqlite3_stmt* raw = nullptr;
    // Counts the rows that the RANKED filter passes over. If the count itself fails, nothing is
    // logged, and opening goes on.
    if (sqlite3_prepare_v2(db.get(),
                           "SELECT COUNT(*) FROM leaderboard_scores"
                           " WHERE typeof(score) <> 'integer'",
                           -1, &raw, nullptr) == SQLITE_OK &&
        sqlite3_step(raw) == SQLITE_ROW) {
        const int64_t bad = sqlite3_column_int64(raw, 0);
        if (bad > 0)
            engine::Log::Warning("Leaderboard: " + std::to_string(bad) +
                                 " kept rows hold no whole-number score; they are left out");
    }
    // Finalizing null does nothing, so this one call also covers a failed prepare.
    sqlite3_finalize(raw);
}

// sqlite3_errmsg describes the latest call on the connection, so this has to run before another
// SQLite call replaces the text.
void SqliteLeaderboardClient::Warn(const char* operation, int code) {
    engine::Log::Warning(std::string("Leaderboard: could not ") + operation + ": " +
                         sqlite3_errmsg(db.get()) + " (code " + std::to_string(code) + ")");
}

void SqliteLeaderboardClient::Activate() {
    engine::Log::Info("Leaderboard: local scores in " + where);
}

void SqliteLeaderboardClient::Authenticate(AuthenticateDone onDone) {
    // Only the Local mode signs in. The flag is set before the callback runs, so `onDone` may
    // already report or load scores.
    authenticated = settings.mode == LeaderboardMode::Local;
    if (!authenticated)
        engine::Log::Info(std::string("Leaderboard: sign-in refused (")
                              .append(LeaderboardSettings::ENV_VARIABLE)
                              .append(" or --leaderboard)"));
    if (onDone)
        onDone(authenticated);
}

void SqliteLeaderboardClient::ReportScore(int64_t score, const std::string& leaderboardId) {
    if (!authenticated) {
        engine::Log::Info("Leaderboard: not signed in; the score is not reported");
        return;
    }
    sqlite3_stmt* stmt = reportScore.get();
    SqliteStatementUse use(stmt);
    // Each step runs only if the one before it succeeded, so `rc` ends as the first failure or as
    // the result of the step.
    int rc = SqliteStatementUse::BindText(stmt, 1, leaderboardId);
    if (rc == SQLITE_OK)
        rc = SqliteStatementUse::BindText(stmt, 2, settings.playerId);
    if (rc == SQLITE_OK)
        rc = SqliteStatementUse::BindText(stmt, 3, settings.playerName);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int64(stmt, 4, score);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    // An insert yields no rows, so SQLITE_DONE is the one good end. It also comes when the kept
    // score wins: with 500 stored, a report of 300 changes nothing and is no error.
    if (rc != SQLITE_DONE)
        Warn("keep the score", rc);
}

void SqliteLeaderboardClient::LoadScores(const std::string& leaderboardId, LeaderboardStart start,
                                         int rowCount, ScoresDone onDone) {
    LeaderboardScores scores;
    if (!authenticated) {
        engine::Log::Info("Leaderboard: not signed in; no scores to load");
    } else if (ReadScores(leaderboardId, start, rowCount, scores)) {
        scores.ok = true;
    } else {
        // A failed read may already have filled in the player or some of the rows; starting afresh
        // keeps a partial board from the callback.
        scores = {};
    }
    if (onDone)
        onDone(scores);
}

bool SqliteLeaderboardClient::ReadPlayerRow(const std::string& leaderboardId,
                                            LeaderboardEntry& entry, int64_t& place, bool& found) {
    sqlite3_stmt* stmt = selectPlayer.get();
    SqliteStatementUse use(stmt);
    int rc = SqliteStatementUse::BindText(stmt, 1, leaderboardId);
    if (rc == SQLITE_OK)
        rc = SqliteStatementUse::BindText(stmt, 2, settings.playerId);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    // `found` tells a missing row from a failure: both a row and no row return true, and `place`
    // is set only with a row.
    found = rc == SQLITE_ROW;
    if (found) {
        entry = ReadEntry(stmt);
        place = sqlite3_column_int64(stmt, 4);
        return true;
    }
    // The player has no usable score on this leaderboard yet, which is a normal answer.
    if (rc == SQLITE_DONE)
        return true;
    Warn("read the player's row", rc);
    return false;
}

// Rows are appended, so `scores` should come in empty. With scores 900, 700, 700 and 500 the ranks
// are 1, 2, 2 and 4 but the places 1 to 4; paging goes by place, because tied ranks would give no
// exact position.
bool SqliteLeaderboardClient::ReadScores(const std::string& leaderboardId, LeaderboardStart start,
                                         int rowCount, LeaderboardScores& scores) {
    // 0 becomes 1 and 500 becomes 100. A negative count must not reach the query, as SQLite takes
    // a negative LIMIT as no limit.
    rowCount = std::clamp(rowCount, 1, MAX_ROWS);
    LeaderboardEntry player;
    int64_t place = 0;
    bool found = false;
    // The player's row is read first because its place decides where a centred page begins.
    if (!ReadPlayerRow(leaderboardId, player, place, found))
        return false;
    if (found)
        scores.player = player;
    // A player-centred page puts the player in its middle; without a row it starts at the top.
    int64_t skip = 0;
    // With place 50 and 10 rows, 44 rows are skipped and places 45 to 54 are shown. Place 3 would
    // give -3, so the page starts at the top.
    if (start == LeaderboardStart::PlayerCentered && found)
        skip = std::max<int64_t>(0, place - 1 - rowCount / 2);

    sqlite3_stmt* stmt = selectPage.get();
    SqliteStatementUse use(stmt);
    int rc = SqliteStatementUse::BindText(stmt, 1, leaderboardId);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int64(stmt, 2, skip);
    if (rc == SQLITE_OK)
        rc = sqlite3_bind_int(stmt, 3, rowCount);
    // SQLITE_ROW is turned back into SQLITE_OK so that the loop takes the next step. It ends with
    // SQLITE_DONE or an error, and a failed bind never enters it but still reaches the warning
    // below.
    while (rc == SQLITE_OK && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        scores.entries.push_back(ReadEntry(stmt));
        rc = SQLITE_OK;
    }
    if (rc != SQLITE_DONE) {
        Warn("read the scores", rc);
        return false;
    }
    return true;
}

bool SqliteLeaderboardClient::IsNetworkReachable() {
    // Offline mode answers no without asking the system. Other modes report the real network
    // state, although the scores themselves need no network.
    if (settings.mode == LeaderboardMode::Offline)
        return false;
    return NetworkReachability::IsReachable();
}

}  // namespace blendrix
