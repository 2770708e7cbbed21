#include "platform/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "engine/Log.h"
#include "platform/DataFile.h"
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

// An SQLite file: URI for `path`, with `query` appended.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#')
            uri += c == '%' ? "%25" : c == '?' ? "%3f" : "%23";
        else
            uri += c;
    }
    return uri + query;
}

bool CopyFile(const std::string& from, const std::string& to, std::string& error) {
    DataFile in = DataFile::OpenToRead(from, error);
    DataFile out = in.IsOpen() ? DataFile::CreateNew(to, error) : DataFile();
    if (!out.IsOpen())
        return false;
    std::vector<uint8_t> chunk;
    std::size_t written = 0;
    do {
        if (!in.ReadUpTo(1 << 16, chunk, error) ||
            !out.WriteAll(chunk.data(), chunk.size(), written, error))
            return false;
    } while (!chunk.empty());
    return out.Close(error);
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
SqlitePreferenceStore::~SqlitePreferenceStore() {
    if (!copyFolder.empty()) {
        for (Statement* stmt : {&selectValue, &upsertValue, &deleteValue, &listValues, &textBytes})
            stmt->reset();
        db.reset();
        std::error_code ec;
        std::filesystem::remove_all(copyFolder, ec);
    }
    if (pending.empty() || readOnly)
        return;
    SetBusyTimeout(CLOSING_BUSY_TIMEOUT_MS);
    if (!WriteKept()) {
        engine::Log::Error("preferences: " + std::to_string(pending.size()) +
                           " changes could not be stored before closing");
    }
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   std::string& error) {
    if (std::string reason; !SqliteStatementUse::NamesAreFiles(path, reason)) {
        error = "cannot open preferences at " + path + ": " + reason;
        return nullptr;
    }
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
    if (reason.empty())
        return store;
    store.reset();
    std::string readOnlyReason;
    if (auto readable = OpenReadOnly(path, readOnlyReason)) {
        engine::Log::Warning("preferences at " + path + " are read-only (" + reason +
                             "); changes last until the game closes");
        return readable;
    }
    error = "cannot open preferences at " + path + ": " + reason;
    return nullptr;
}

// Reads go through the write-ahead log, or commits of a game that was killed would be
// missed: the plain read-only open first (it needs the log's index, which it may build
// only where it can write, or find whole); then a copy of the file and its log opened
// where we can write; an immutable open only when there is no log to miss.
std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenReadOnly(const std::string& path,
                                                                           std::string& error) {
    std::string reason;
    if (!DataFile::Exists(path)) {
        error = "no preferences at " + path;
        return nullptr;
    }
    if (!SqliteStatementUse::NamesAreFiles(path, reason)) {
        error = "cannot open preferences at " + path + ": " + reason;
        return nullptr;
    }
    auto store = OpenReadOnlyFile(FileUri(path, ""), SQLITE_OPEN_READONLY, reason);
    if (!store) {
        uint64_t logBytes = 0;
        std::string ignored;
        const DataFile log = DataFile::OpenToRead(path + "-wal", ignored);
        if (log.IsOpen() && log.Size(logBytes) && logBytes > 0)
            store = OpenCopy(path, reason);
        else
            store = OpenReadOnlyFile(FileUri(path, "?immutable=1"), SQLITE_OPEN_READONLY, reason);
    }
    if (!store) {
        error = "cannot read preferences at " + path + ": " + reason;
        return nullptr;
    }
    return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenReadOnlyFile(
    const std::string& uri, int flags, std::string& reason) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(uri.c_str(), &raw, flags | SQLITE_OPEN_URI, nullptr);
    std::unique_ptr<SqlitePreferenceStore> store(new SqlitePreferenceStore(raw));
    if (rc != SQLITE_OK) {
        reason = raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc);
        return nullptr;
    }
    sqlite3_extended_result_codes(raw, 1);
    std::string answer;
    if (!QueryText(raw, "PRAGMA quick_check", answer, reason) || !store->Prepare(reason))
        return nullptr;
    if (answer != "ok") {
        reason = "the file is damaged (" + answer + ")";
        return nullptr;
    }
    store->readOnly = true;
    return store;
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenCopy(const std::string& path,
                                                                       std::string& reason) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern =
        std::string(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") + "/blendrix-prefs-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        reason = "no folder for a copy of the file";
        return nullptr;
    }
    const std::string copy = pattern + "/prefs.sqlite3";
    std::unique_ptr<SqlitePreferenceStore> store;
    if (CopyFile(path, copy, reason) && CopyFile(path + "-wal", copy + "-wal", reason))
        store = OpenReadOnlyFile(FileUri(copy, ""), SQLITE_OPEN_READWRITE, reason);
    if (!store) {
        std::error_code ec;
        std::filesystem::remove_all(pattern, ec);
        return nullptr;
    }
    store->copyFolder = pattern;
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
    // Appended, not concatenated: GCC 12 misreads the inlined `+` (-Warray-bounds).
    std::string journal = "PRAGMA journal_mode=";
    journal += JOURNAL_MODE;
    if (!QueryText(handle, journal.c_str(), answer, reason))
        return false;
    if (answer != JOURNAL_MODE) {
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
    // Another process holding the write lock proves nothing either way; writes wait.
    if (sqlite3_exec(handle, "BEGIN IMMEDIATE; COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        if ((sqlite3_errcode(handle) & 0xff) != SQLITE_BUSY) {
            reason = sqlite3_errmsg(handle);
            return false;
        }
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
    }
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
        {&textBytes,
         "SELECT length(CAST(value AS BLOB)) FROM prefs WHERE key = ?1 AND typeof(value) = 'text'"},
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
    bool heldOther = false;
    return FindInt(key, heldOther).value_or(defaultValue);
}

std::optional<int> SqlitePreferenceStore::FindInt(const std::string& key, bool& heldOther) {
    heldOther = false;
    lastCallFailed = false;
    RetryKept();
    if (auto kept = pending.find(key); kept != pending.end()) {
        const int* value = kept->second ? std::get_if<int>(&*kept->second) : nullptr;
        heldOther = kept->second && value == nullptr;
        return value ? std::optional<int>(*value) : std::nullopt;
    }
    SqliteStatementUse use(selectValue.get());
    if (!FindValue(key, "read"))
        return std::nullopt;
    const int type = sqlite3_column_type(selectValue.get(), 0);
    heldOther = true;
    if (type == SQLITE_TEXT)
        return std::nullopt;  // the key holds text now; same rule as the in-memory store
    const sqlite3_int64 value = sqlite3_column_int64(selectValue.get(), 0);
    if (type != SQLITE_INTEGER || value < INT_MIN || value > INT_MAX) {
        // Only another tool writes such values; the game never does.
        engine::Log::Warning("preferences: '" + key + "' holds no usable whole number");
        return std::nullopt;
    }
    heldOther = false;
    return static_cast<int>(value);
}

std::size_t SqlitePreferenceStore::TextBytes(const std::string& key) {
    lastCallFailed = false;
    RetryKept();
    if (auto kept = pending.find(key); kept != pending.end()) {
        const std::string* value =
            kept->second ? std::get_if<std::string>(&*kept->second) : nullptr;
        return value ? value->size() : 0;
    }
    sqlite3_stmt* stmt = textBytes.get();
    SqliteStatementUse use(stmt);
    int rc = SqliteStatementUse::BindText(stmt, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW)
            return static_cast<std::size_t>(
                std::max<sqlite3_int64>(0, sqlite3_column_int64(stmt, 0)));
        if (rc == SQLITE_DONE)
            return 0;
    }
    Warn("measure", key, rc);
    return 0;
}

std::string SqlitePreferenceStore::GetString(const std::string& key,
                                             const std::string& defaultValue) {
    lastCallFailed = false;
    RetryKept();
    if (auto kept = pending.find(key); kept != pending.end()) {
        const std::string* value =
            kept->second ? std::get_if<std::string>(&*kept->second) : nullptr;
        return value ? *value : defaultValue;
    }
    SqliteStatementUse use(selectValue.get());
    if (!FindValue(key, "read"))
        return defaultValue;
    if (sqlite3_column_type(selectValue.get(), 0) != SQLITE_TEXT)
        return defaultValue;
    return SqliteStatementUse::ColumnText(selectValue.get(), 0);
}

bool SqlitePreferenceStore::HasKey(const std::string& key) {
    lastCallFailed = false;
    RetryKept();
    if (auto kept = pending.find(key); kept != pending.end())
        return kept->second.has_value();
    SqliteStatementUse use(selectValue.get());
    return FindValue(key, "look up");
}

bool SqlitePreferenceStore::Write(sqlite3_stmt* stmt, const std::string& key,
                                  const char* operation) {
    int rc = SqliteStatementUse::BindText(stmt, 1, key);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_DONE)
            return true;
    }
    Warn(operation, key, rc);
    return false;
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value) {
    Keep(key, value);
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value) {
    Keep(key, value);
}

void SqlitePreferenceStore::DeleteKey(const std::string& key) {
    Keep(key, std::nullopt);
}

// Every write goes through the kept list, so a later write can never overtake an
// earlier one still waiting for the lock.
void SqlitePreferenceStore::Keep(const std::string& key, Value value) {
    lastCallFailed = false;
    if (pending.empty())
        nextRetry = {};  // nothing was waiting: try at once
    pending[key] = std::move(value);
    RetryKept();
    lastCallFailed = !pending.empty();
}

void SqlitePreferenceStore::RetryKept() {
    if (pending.empty() || readOnly || std::chrono::steady_clock::now() < nextRetry)
        return;
    if (!WriteKept())
        nextRetry = std::chrono::steady_clock::now() + std::chrono::milliseconds(RETRY_INTERVAL_MS);
}

bool SqlitePreferenceStore::Flush() {
    if (!pending.empty() && !readOnly)
        WriteKept();
    return pending.empty();
}

// All kept writes in one transaction: they land together or stay kept together.
bool SqlitePreferenceStore::WriteKept() {
    sqlite3* handle = db.get();
    if (sqlite3_exec(handle, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const int code = sqlite3_extended_errcode(handle);
        if ((code & 0xff) == SQLITE_BUSY) {
            if (!warnedBusy) {
                warnedBusy = true;
                engine::Log::Warning(
                    "preferences: another process holds the file; changes are kept and retried");
            }
        } else {
            writeFailed = true;
            Warn("store", pending.begin()->first, code);
        }
        return false;
    }
    bool ok = true;
    for (const auto& [key, value] : pending) {
        sqlite3_stmt* stmt = value ? upsertValue.get() : deleteValue.get();
        SqliteStatementUse use(stmt);
        int rc = SQLITE_OK;
        if (value) {
            if (const int* number = std::get_if<int>(&*value))
                rc = sqlite3_bind_int(stmt, 2, *number);
            else
                rc = SqliteStatementUse::BindText(stmt, 2, std::get<std::string>(*value));
        }
        if (rc != SQLITE_OK) {
            Warn("store", key, rc);
            ok = false;
        } else {
            ok = Write(stmt, key, value ? "store" : "delete");
        }
        if (!ok)
            break;
    }
    if (ok && sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        Warn("store", pending.begin()->first, sqlite3_extended_errcode(handle));
        ok = false;
    }
    if (!ok) {
        sqlite3_exec(handle, "ROLLBACK", nullptr, nullptr, nullptr);
        writeFailed = true;
        return false;
    }
    pending.clear();
    warnedBusy = false;
    return true;
}

std::vector<std::pair<std::string, std::string>> SqlitePreferenceStore::List() {
    lastCallFailed = false;
    RetryKept();
    std::map<std::string, std::string> rows;
    {
        SqliteStatementUse use(listValues.get());
        int rc;
        while ((rc = sqlite3_step(listValues.get())) == SQLITE_ROW) {
            // column_text gives the decimal form of integers, as the in-memory store lists them.
            rows[SqliteStatementUse::ColumnText(listValues.get(), 0)] =
                SqliteStatementUse::ColumnText(listValues.get(), 1);
        }
        if (rc != SQLITE_DONE) {
            Warn("list", "*", rc);
            return {};
        }
    }
    for (const auto& [key, value] : pending) {
        if (!value)
            rows.erase(key);
        else if (const int* number = std::get_if<int>(&*value))
            rows[key] = std::to_string(*number);
        else
            rows[key] = std::get<std::string>(*value);
    }
    return {rows.begin(), rows.end()};
}

}  // namespace blendrix
