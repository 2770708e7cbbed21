#pragma once

#include <memory>
#include <string>

#include "platform/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace blendrix {

// The player's preferences in one SQLite file. Every write is committed before the
// call returns; reads always ask the file, so a value written by the `prefs` command
// while the game runs is seen by the game's next read.
class SqlitePreferenceStore final : public PreferenceStore {
public:
    // How long a call waits for another process (the `prefs` command) holding the file.
    static constexpr int DEFAULT_BUSY_TIMEOUT_MS = 1000;

    // `path` is the database file inside an existing folder; the file is created when
    // missing. Null with `error` set when the file cannot be used: a read-only folder,
    // a damaged file, or something that is not a database.
    static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string& error);
    ~SqlitePreferenceStore() override;

    int GetInt(const std::string& key, int defaultValue) override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    std::vector<std::pair<std::string, std::string>> List() override;

    void SetBusyTimeout(int milliseconds);
    // Whether the last call met a database error (already logged as a warning).
    bool LastCallFailed() const { return lastCallFailed; }

private:
    struct DbCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    explicit SqlitePreferenceStore(sqlite3* db);
    bool Setup(std::string& reason);
    bool Prepare(std::string& reason);
    // Reads the value of `key` into `stmt`'s row; false when absent or on error.
    bool FindValue(const std::string& key, const char* operation);
    void Write(sqlite3_stmt* stmt, const std::string& key, const char* operation);
    void Warn(const char* operation, const std::string& key, int code);

    std::unique_ptr<sqlite3, DbCloser> db;
    Statement selectValue;
    Statement upsertValue;
    Statement deleteValue;
    Statement listValues;
    bool lastCallFailed = false;
};

}  // namespace blendrix
