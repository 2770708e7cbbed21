/*
 * Gives preference store tests a scratch folder, a capture of logged warnings and two ways to
 * change a database file behind the store's back. The fixture owns one TempDir, derives its
 * database path from it and diverts log messages other than Info into a list until it is
 * destroyed. The two file helpers take a plain path, so they work just as well on a folder that a
 * test makes for itself.
 */
#pragma once

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/PrefsCommand.h"
#include "engine/Log.h"
#include "platform/SqliteLeaderboardClient.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/ChildProcess.h"

// A store in a fresh folder, with the warnings it logged, and the tools its tests share.
namespace prefsfixture {

namespace fs = std::filesystem;
using blendrix::SqlitePreferenceStore;

// A fresh folder under /tmp, removed with everything in it.
struct TempDir {
    TempDir() {
        char pattern[] = "/tmp/blendrix-prefs-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        path = made != nullptr ? made : "/tmp";
        // Open to the unprivileged child of the read-only test.
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_exec | fs::perms::group_read |
                                  fs::perms::others_exec | fs::perms::others_read);
    }
    ~TempDir() {
        std::error_code ec;
        // Files in a subfolder without write permission cannot be deleted, so each subfolder gets
        // its owner rights back before the removal.
        for (const auto& e : fs::recursive_directory_iterator(path, ec)) {
            if (e.is_directory())
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(path, ec);
    }
    std::string File(const std::string& name) const { return (fs::path(path) / name).string(); }

    std::string path;
};

inline void WriteBytes(const std::string& file, const std::string& bytes, std::streamoff at = 0) {
    // Opening for both reading and writing keeps the existing content, so bytes can be patched at
    // an offset. It fails on a missing file, which the second open then creates.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!f.is_open())
        f.open(file, std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own, as another tool would.
inline void RawExec(const std::string& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    SqlitePreferenceStoreTest() {
        // The sink captures this fixture, so the destructor has to put the earlier sink back
        // before the list it fills is gone.
        previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            if (level != engine::LogLevel::Info)
                warnings.emplace_back(m);
        });
        engine::Log::SetEnabled(false);
    }
    ~SqlitePreferenceStoreTest() override {
        engine::Log::SetSink(std::move(previousSink));
        engine::Log::SetEnabled(true);
    }

    std::unique_ptr<SqlitePreferenceStore> OpenStore() {
        std::string error;
        auto store = SqlitePreferenceStore::Open(file, error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Has to stay above the file member, whose initialiser calls it; members are initialised in
    // the order of declaration.
    TempDir dir;
    std::string file = dir.File("prefs.sqlite3");
    std::vector<std::string> warnings;
    engine::Log::Sink previousSink;
};

}  // namespace prefsfixture
