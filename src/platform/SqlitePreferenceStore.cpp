#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <climits>

#include "engine/Log.h"
#include "platform/SqliteStatementUse.h"

namespace blendrix {

namespace {

constexpr const char* SCHEMA =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value"  // no declared type: SQLite keeps the INTEGER or TEXT the game wrote
    ") WITHOUT ROWID";

// Runs a statement that answers one text row (a pragma); false with `error` set.
bool QueryText(sqlite3* db, const char* sql, std::string& answer, std::string& error) {
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(raw);
        if (rc == SQLITE_ROW) {
            answer = SqliteStatementUse::ColumnText(raw, 0);
            rc = SQLITE_OK;
        }
    }
    if (rc != SQLITE_OK)
        error = sqlite3_errmsg(db);
    sqlite3_finalize(raw);
    return rc == SQLITE_OK;
}

bool Execute(sqlite3* db, const char* sql, std::string& error) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK)
        return true;
    error = sqlite3_errmsg(db);
    return false;
}

}  // namespace

void SqlitePreferenceStore::DbCloser::operator()(sqlite3* handle) const {
    sqlite3_close_v2(handle);
}
void SqlitePreferenceStore::StatementFinalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* handle) : db(handle) {}

// Statements go before the connection: members are destroyed in reverse order.
SqlitePreferenceStore::~SqlitePreferenceStore() = default;

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   std::string& error) {
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The store owns the handle from here on, also when opening failed.
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(raw));
    std::string reason;
    if (rc != SQLITE_OK)
        reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
    else
        store->Setup(reason);
    if (!reason.empty()) {
        error = "cannot open preferences at " + path + ": " + reason;
        return nullptr;
    }
    return store;
}

bool SqlitePreferenceStore::Setup(std::string& reason) {
    sqlite3* handle = db.get();
    sqlite3_extended_result_codes(handle, 1);
    sqlite3_busy_timeout(handle, DEFAULT_BUSY_TIMEOUT_MS);
    if (sqlite3_db_readonly(handle, "main") == 1) {
        reason = "the file is read-only";
        return false;
    }
    // Durability: journal_mode=WAL with synchronous=NORMAL. Each write is its own
    // autocommit transaction; when sqlite3_step returns, the commit record is in the WAL
    // file (written, not yet synced). A killed or crashed process therefore loses
    // nothing the game was told is stored: the OS still holds the page and the next
    // open replays the log. Only a power cut can drop the last few commits, and WAL
    // never leaves a half-written database behind. synchronous=FULL would add an fsync
    // to every diamond change, which costs milliseconds on phones and SD cards.
    // This first statement also reads the header: a file that is no database fails here.
    std::string answer;
    if (!QueryText(handle, "PRAGMA journal_mode=WAL", answer, reason))
        return false;
    if (answer != "wal") {
        reason = "the write-ahead log cannot be used here (journal mode '" + answer + "')";
        return false;
    }
    if (!Execute(handle, "PRAGMA synchronous=NORMAL", reason))
        return false;
    if (!QueryText(handle, "PRAGMA quick_check", answer, reason))
        return false;
    if (answer != "ok") {
        reason = "the file is damaged (" + answer + ")";
        return false;
    }
    if (!Execute(handle, SCHEMA, reason))
        return false;
    // A folder we may read but not write can pass every read above: prove a write.
    if (!Execute(handle, "BEGIN IMMEDIATE; COMMIT", reason))
        return false;
    return Prepare(reason);
}

bool SqlitePreferenceStore::Prepare(std::string& reason) {
    struct Entry {
        Statement* target;
        const char* sql;
    };
    const Entry entries[] = {
        {&selectValue, "SELECT value FROM prefs WHERE key = ?1"},
        {&upsertValue,
         "INSERT INTO prefs (key, value) VALUES (?1, ?2)"
         " ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&deleteValue, "DELETE FROM prefs WHERE key = ?1"},
        {&listValues, "SELECT key, value FROM prefs ORDER BY key"},
    };
    for (const Entry& e : entries) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v3(db.get(), e.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr) !=
            SQLITE_OK) {
            reason = sqlite3_errmsg(db.get());
            sqlite3_finalize(raw);
            return false;
        }
        e.target->reset(raw);
    }
    return true;
}

void SqlitePreferenceStore::SetBusyTimeout(int milliseconds) {
    sqlite3_busy_timeout(db.get(), milliseconds);
}

void SqlitePreferenceStore::Warn(const char* operation, const std::string& key, int code) {
    lastCallFailed = true;
    engine::Log::Warning(std::string("preferences: could not ") + operation + " '" + key +
                         "': " + sqlite3_errmsg(db.get()) + " (code " + std::to_string(code) + ")");
}

bool SqlitePreferenceStore::FindValue(const std::string& key, const char* operation) {
    sqlite3_stmt* stmt = selectValue.get();
    int rc = SqliteStatementUse::BindText(stmt, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
    }
    Warn(operation, key, rc);
    return false;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) {
    lastCallFailed = false;
    SqliteStatementUse use(selectValue.get());
    if (!FindValue(key, "read"))
        return defaultValue;
    const int type = sqlite3_column_type(selectValue.get(), 0);
    if (type == SQLITE_TEXT)
        return defaultValue;  // the key holds text now; same rule as the in-memory store
    const sqlite3_int64 value = sqlite3_column_int64(selectValue.get(), 0);
    if (type != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
        // Only another tool writes such values; the game never does.
        engine::Log::Warning("preferences: '" + key + "' holds no usable whole number");
        return defaultValue;
    }
    return static_cast<int>(value);
}

std::string SqlitePreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) {
    lastCallFailed = false;
    SqliteStatementUse use(selectValue.get());
    if (!FindValue(key, "read"))
        return defaultValue;
    if (sqlite3_column_type(selectValue.get(), 0) != SQLITE_TEXT)
        return defaultValue;
    return SqliteStatementUse::ColumnText(selectValue.get(), 0);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) {
    lastCallFailed = false;
    SqliteStatementUse use(selectValue.get());
    return FindValue(key, "look up");
}

void SqlitePreferenceStore::Write(sqlite3_stmt* stmt, const std::string& key,
                                  const char* operation) {
    int rc = SqliteStatementUse::BindText(stmt, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return;
    }
    Warn(operation, key, rc);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    lastCallFailed = false;
    SqliteStatementUse use(upsertValue.get());
    sqlite3_bind_int(upsertValue.get(), 2, value);
    Write(upsertValue.get(), key, "store");
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    lastCallFailed = false;
    SqliteStatementUse use(upsertValue.get());
    const int rc = SqliteStatementUse::BindText(upsertValue.get(), 2, value);
    if (rc != SQLITE_OK) {
        Warn("store", key, rc);
        return;
    }
    Write(upsertValue.get(), key, "store");
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    lastCallFailed = false;
    SqliteStatementUse use(deleteValue.get());
    Write(deleteValue.get(), key, "delete");
}

std::vector<std::pair<std::string, std::string>> SqlitePreferenceStore::List() {
    lastCallFailed = false;
    SqliteStatementUse use(listValues.get());
    std::vector<std::pair<std::string, std::string>> out;
    int rc;
    while ((rc = sqlite3_step(listValues.get())) == SQLITE_ROW) {
        // column_text gives the decimal form of integers, as the in-memory store lists them.
        out.emplace_back(SqliteStatementUse::ColumnText(listValues.get(), 0),
                         SqliteStatementUse::ColumnText(listValues.get(), 1));
    }
    if (rc != SQLITE_DONE) {
        Warn("list", "*", rc);
        return {};
    }
    return out;
}

}  // namespace blendrix
