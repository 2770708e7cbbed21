#include "platform/SqlitePreferenceFixture.h"

using blendrix::SqliteLeaderboardClient;
using blendrix::SqlitePreferenceStore;
using prefsfixture::RawExec;
using prefsfixture::SqlitePreferenceStoreTest;
using prefsfixture::TempDir;
using prefsfixture::WriteBytes;
namespace fs = std::filesystem;

namespace {

TEST_F(SqlitePreferenceStoreTest, UnusableFilesGiveNoStoreAndAnError) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& file);
    };
    const Case cases[] = {
        {"garbage bytes", [](const std::string& f) { WriteBytes(f, std::string(8192, '\x5a')); }},
        {"text file", [](const std::string& f) { WriteBytes(f, "diamond=150\nmute=0\n"); }},
        {"damaged pages",
         [](const std::string& f) {
             // A real database whose schema page is overwritten behind its header.
             RawExec(f,
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY, value); INSERT INTO prefs "
                     "VALUES ('diamond', 150)");
             WriteBytes(f, std::string(3000, '\x7f'), 100);
         }},
        {"foreign table",
         [](const std::string& f) { RawExec(f, "CREATE TABLE prefs (name, amount)"); }},
        {"a folder", [](const std::string& f) { fs::create_directory(f); }},
        {"missing folder", [](const std::string&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        const std::string path = std::string(c.name) == "missing folder"
                                     ? here.File("absent/prefs.sqlite3")
                                     : here.File("prefs.sqlite3");
        c.damage(path);
        std::string error;
        EXPECT_EQ(SqlitePreferenceStore::Open(path, error), nullptr);
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

// Opens a store in the read-only `folder` and exits 0 when it behaves: refused with an
// error when there is nothing to read, else read-only with the stored diamonds.
[[noreturn]] void ExpectRefusedAndExit(const std::string& folder) {
    std::string error;
    auto store = SqlitePreferenceStore::Open(folder + "/prefs.sqlite3", error);
    if (!std::filesystem::exists(folder + "/prefs.sqlite3"))
        _exit(store == nullptr && !error.empty() ? 0 : 1);
    if (store == nullptr || !store->IsReadOnly() || !store->CannotKeepProgress() ||
        store->GetInt("diamond", 0) != 150) {
        std::fprintf(stderr, "no read-only store with the progress in %s: %s\n", folder.c_str(),
                     error.c_str());
        _exit(1);
    }
    store->SetInt("diamond", 170);
    _exit(store->GetInt("diamond", 0) == 170 && store->PendingWrites() == 1 ? 0 : 1);
}

// Root writes anywhere, so the check runs in a child that drops to "nobody" first.
int RunWithoutRoot(const std::string& folder) {
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        ExpectRefusedAndExit(folder);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SqlitePreferenceStoreTest, AReadOnlyFolderStillShowsTheStoredProgress) {
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                               fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    const std::string empty = dir.File("empty");
    fs::create_directory(empty);
    fs::permissions(empty, readOnly);
    EXPECT_EQ(RunWithoutRoot(empty), 0) << "no database yet";

    // The file itself stays writable: only the write-ahead log cannot be created.
    const std::string existing = dir.File("existing");
    fs::create_directory(existing);
    {
        std::string error;
        auto store = SqlitePreferenceStore::Open(existing + "/prefs.sqlite3", error);
        ASSERT_NE(store, nullptr) << error;
        store->SetInt("diamond", 150);
    }
    if (geteuid() == 0) {
        ASSERT_EQ(chown((existing + "/prefs.sqlite3").c_str(), 65534, 65534), 0);
    }
    fs::permissions(existing, readOnly);
    EXPECT_EQ(RunWithoutRoot(existing), 0) << "database from an earlier run";
}

// A game killed after its last commits leaves them in the write-ahead log; a folder the
// next game may only read still shows them, through the log's index where it is whole or
// through a copy of the file and its log where the index is gone.
TEST_F(SqlitePreferenceStoreTest, AReadOnlyFolderShowsTheCommitsStillInTheLog) {
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec |
                               fs::perms::group_read | fs::perms::group_exec |
                               fs::perms::others_read | fs::perms::others_exec;
    const struct {
        const char* name;
        bool dropIndex;  // the -shm file is gone (the folder was copied without it)
        bool readOnlyFolder;
    } cases[] = {
        {"log and its index, read-only folder", false, true},
        {"log without its index, read-only folder", true, true},
        {"log and its index, folder another game uses", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        const std::string path = here.File("prefs.sqlite3");
        {
            std::string error;
            auto store = SqlitePreferenceStore::Open(path, error);
            ASSERT_NE(store, nullptr) << error;
            store->SetInt("diamond", 150);
        }
        // The killed game: its last commits returned, then it was gone.
        ASSERT_TRUE(PassesWithin(20, [&] {
            std::string error;
            auto* store = SqlitePreferenceStore::Open(path, error).release();
            store->SetInt("diamond", 100);
            store->SetString("currentSkin", "Neon");
            _exit(store->LastCallFailed() ? 1 : 0);
            return false;
        }));
        ASSERT_TRUE(fs::file_size(path + "-wal") > 0) << "the commits are in the log only";
        if (c.dropIndex)
            fs::remove(path + "-shm");
        if (c.readOnlyFolder)
            fs::permissions(here.path, readOnly);
        const bool shown = PassesWithin(
            20,
            [&] {
                std::string error;
                auto store = c.readOnlyFolder ? SqlitePreferenceStore::Open(path, error)
                                              : SqlitePreferenceStore::OpenReadOnly(path, error);
                if (store == nullptr || !store->IsReadOnly()) {
                    std::fprintf(stderr, "no read-only store: %s\n", error.c_str());
                    return false;
                }
                // The prefs command reads the same way.
                std::ostringstream out, err;
                const int got =
                    blendrix::RunPrefsCommand({"get", "currentSkin"}, here.path, out, err);
                return store->GetInt("diamond", 0) == 100 &&
                       store->GetString("currentSkin", "") == "Neon" &&
                       store->HasKey("currentSkin") && got == 0 && out.str() == "Neon\n";
            },
            c.readOnlyFolder);
        EXPECT_TRUE(shown) << "the read-only store shows what is stored";
    }
}

// A link under the database's name, or its log's, would have SQLite write through it; a
// named pipe would hang the launch. Each is refused with its name in the error.
TEST_F(SqlitePreferenceStoreTest, LinksAndPipesUnderItsNamesAreRefused) {
    const struct {
        const char* name;
        const char* suffix;
        bool pipe;
    } cases[] = {
        {"link as the file", "", false},
        {"link as the log", "-wal", false},
        {"link as the log's index", "-shm", false},
        {"pipe as the file", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir here;
        const std::string victim = here.File("victim.sqlite3");
        RawExec(victim, "CREATE TABLE other (x); INSERT INTO other VALUES (1)");
        const auto before = fs::last_write_time(victim);
        const std::string planted = here.File("prefs.sqlite3") + c.suffix;
        if (c.pipe)
            ASSERT_EQ(mkfifo(planted.c_str(), 0644), 0);
        else
            fs::create_symlink(victim, planted);
        EXPECT_TRUE(PassesWithin(20, [&] {
            std::string error, readOnlyError, leaderboardError;
            const std::string path = here.File("prefs.sqlite3");
            const bool refused =
                SqlitePreferenceStore::Open(path, error) == nullptr &&
                SqlitePreferenceStore::OpenReadOnly(path, readOnlyError) == nullptr &&
                SqliteLeaderboardClient::Open(path, {}, leaderboardError) == nullptr;
            return refused && error.find(planted) != std::string::npos;
        })) << "refused at once, naming what was planted";
        EXPECT_EQ(fs::last_write_time(victim), before);
        EXPECT_FALSE(fs::exists(victim + "-wal"));
    }
    // A folder reached through a link is no planted file.
    TempDir here;
    fs::create_directory(here.File("real"));
    fs::create_directory_symlink(here.File("real"), here.File("linked"));
    std::string error;
    auto store = SqlitePreferenceStore::Open(here.File("linked/prefs.sqlite3"), error);
    ASSERT_NE(store, nullptr) << error;
    store->SetInt("diamond", 7);
    EXPECT_FALSE(store->LastCallFailed());
}

}  // namespace
