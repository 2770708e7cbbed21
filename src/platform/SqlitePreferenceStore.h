#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace blendrix {

// The player's preferences in one SQLite file. A write is committed before the call
// returns unless another process holds the write lock: then it is kept in memory,
// answered by reads, and retried on later calls (at most every RETRY_INTERVAL_MS, each
// try waiting the busy timeout) and when the store closes. Reads do not need the write
// lock, and ask the file otherwise, so a value written by the `prefs` command while the
// game runs is seen by the game's next read.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // How long a call waits for another process holding the file. Short, because the
    // game calls on the main thread: a blocked write is kept and retried instead.
    static constexpr int DEFAULT_BUSY_TIMEOUT_MS = 20;
    static constexpr int RETRY_INTERVAL_MS = 250;
    // The last try when the store closes may wait longer: nothing draws then.
    static constexpr int CLOSING_BUSY_TIMEOUT_MS = 3000;
    // The journal of the file, for the leaderboard's connection too (see Setup). In the
    // browser the write-ahead log's shared memory is a private copy per connection, and
    // the folder reaches IndexedDB whole between two writes: the rollback journal is
    // kept in memory there.
#ifdef __EMSCRIPTEN__
    static constexpr const char* JOURNAL_MODE = "memory";
#else
    static constexpr const char* JOURNAL_MODE = "wal";
#endif

    // `path` is the database file inside an existing folder; the file is created when
    // missing. An existing file that can be read but not written (a read-only folder or
    // file) opens read-only: reads show what is stored, writes last until the store
    // closes. Null with `error` set when the file cannot be used at all: a damaged
    // file, something that is not a database, no file in a folder that cannot be written,
    // a link or anything else that is not a regular file under the file's names.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string& error);
    // Read-only from the start (the game could not lock its folder): reads show exactly
    // what is stored, the commits still in the write-ahead log included; writes last
    // until the store closes. Null with `error` set when there is nothing to read.
    static std::unique_ptr<SqlitePreferenceStore> OpenReadOnly(const std::string& path,
                                                               std::string& error);
    ~SqlitePreferenceStore() override;

    int GetInt(const std::string& key, int defaultValue) override;
    std::optional<int> FindInt(const std::string& key, bool& heldOther) override;
    std::size_t TextBytes(const std::string& key) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    std::vector<std::pair<std::string, std::string>> List() override;

    bool CannotKeepProgress() const override {
        return readOnly || writeFailed;
    }

    void SetBusyTimeout(int milliseconds);
    // Whether the last call met a database error (already logged as a warning) or left
    // its write waiting in memory.
    bool LastCallFailed() const {
        return lastCallFailed;
    }
    bool IsReadOnly() const {
        return readOnly;
    }
    // Writes kept in memory until the file takes them.
    size_t PendingWrites() const {
        return pending.size();
    }
    // Tries to store the kept writes now; true when none are left.
    bool Flush();

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    // A kept write: the value, or nothing for a delete.
    using Value = std::optional<std::variant<int, std::string>>;

    explicit SqlitePreferenceStore(sqlite3* db);
    static std::unique_ptr<SqlitePreferenceStore> OpenReadOnlyFile(const std::string& uri,
                                                                   int flags, std::string& reason);
    // A copy of the file and its log in a folder of our own, opened there so that the log
    // is replayed: for a folder where the log's index cannot be made.
    static std::unique_ptr<SqlitePreferenceStore> OpenCopy(const std::string& path,
                                                           std::string& reason);
    bool Setup(std::string& reason);
    void Keep(const std::string& key, Value value);
    // Retries kept writes when the last try is long enough ago.
    void RetryKept();
    bool WriteKept();
    bool Prepare(std::string& reason);
    // Reads the value of `key` into `stmt`'s row; false when absent or on error.
    bool FindValue(const std::string& key, const char* operation);
    bool Write(sqlite3_stmt* stmt, const std::string& key, const char* operation);
    void Warn(const char* operation, const std::string& key, int code);

    std::unique_ptr<sqlite3, DbCloser> db;
    Statement selectValue;
    Statement upsertValue;
    Statement deleteValue;
    Statement listValues;
    Statement textBytes;
    bool lastCallFailed = false;
    bool readOnly = false;
    bool writeFailed = false;  // a write met an error other than another process's lock
    bool warnedBusy = false;
    std::map<std::string, Value> pending;
    std::chrono::steady_clock::time_point nextRetry{};
    std::string copyFolder;  // OpenCopy's folder, removed when the store closes
};

}  // namespace blendrix
