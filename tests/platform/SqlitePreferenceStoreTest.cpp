/*
 * Checks that SqlitePreferenceStore keeps what it is given: across reopening, with odd keys and
 * foreign values, in damaged or read-only places, while a lock is held and after a kill in
 * mid-write. The later tests drive RunPrefsCommand on the same file and read its results back
 * through the store. Each test gets its own folder and a list of the logged warnings, so it can
 * also tell whether a problem was reported. Checks that may block, end the process or need fewer
 * rights run in child processes, which answer through an exit status or a pipe.
 */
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

using blendrix::SqliteLeaderboardClient;
using blendrix::SqlitePreferenceStore;
namespace fs = std::filesystem;

namespace {

// A fresh folder under /tmp, removed with everything in it.
struct TempDir {
    TempDir() {
        // mkdtemp replaces the X's in this array, which gives each TempDir a folder of its own; a
        // test can therefore hold several at once.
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
        // Rights are added to a folder when the walk reaches it, before it steps inside, so even
        // nested read-only folders can be listed and emptied.
        for (const auto& e : fs::recursive_directory_iterator(path, ec)) {
            if (e.is_directory())
                fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        }
        fs::remove_all(path, ec);
    }
    // Only builds the path and creates nothing. A name with a folder in it, such as
    // "absent/prefs.sqlite3", works too.
    std::string File(const std::string& name) const { return (fs::path(path) / name).string(); }

    std::string path;
};

// Counts the offset from the start of the file. In an existing file, the bytes outside the written
// range stay as they were.
void WriteBytes(const std::string& file, const std::string& bytes, std::streamoff at = 0) {
    // This mode never truncates, but it also never creates, hence the second open for a file that
    // is not there yet.
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    if (!f.is_open())
        f.open(file, std::ios::out | std::ios::binary);
    f.seekp(at);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs SQL on the file through a connection of its own, as another tool would.
void RawExec(const std::string& file, const std::string& sql) {
    // sqlite3_open creates a missing file, so the helper can also build a database from nothing,
    // as the foreign table case does.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    SqlitePreferenceStoreTest() {
        // The lambda holds a pointer to this fixture and copies each message, since the view may
        // not outlive the call. The destructor has to hand the log back before the fixture goes.
        previousSink = engine::Log::SetSink([this](engine::LogLevel level, std::string_view m) {
            if (level != engine::LogLevel::Info)
                warnings.emplace_back(m);
        });
        // Warnings have to reach the sink even with logging switched off, because several tests
        // count them.
        engine::Log::SetEnabled(false);
    }
    ~SqlitePreferenceStoreTest() override {
        engine::Log::SetSink(std::move(previousSink));
        engine::Log::SetEnabled(true);
    }

    // Each call makes a new connection to the same file, which is how the tests play a restart of
    // the game. A failed open is recorded here, and the null is still returned.
    std::unique_ptr<SqlitePreferenceStore> OpenStore() {
        std::string error;
        auto store = SqlitePreferenceStore::Open(file, error);
        EXPECT_NE(store, nullptr) << error;
        return store;
    }

    // Declared before the path below, which is built from it; swapping the two would use a folder
    // that does not exist yet.
    TempDir dir;
    std::string file = dir.File("prefs.sqlite3");
    std::vector<std::string> warnings;
    engine::Log::Sink previousSink;
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopening) {
    // Quotes and a line break are in here to show that text comes back byte for byte.
    const std::string runSave = "{\"blocks\":[[1,2],[3]],\n\"score\":1200}";
    {
        // This store is destroyed at the end of the block, so the values checked afterwards come
        // from the file and not from its memory.
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("diamond", 150);
        store->SetInt("diamond", 730);  // overwrite in place
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetString("gameDataClassic", runSave);
        store->SetString("empty", "");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        // The last call before LastCallFailed is read, so the check below says that deleting a
        // missing key counts as a success.
        store->DeleteKey("never-there");
        EXPECT_FALSE(store->LastCallFailed());
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("diamond", 150), 730);
    EXPECT_EQ(store->GetInt("min", 0), INT_MIN);
    EXPECT_EQ(store->GetInt("max", 0), INT_MAX);
    EXPECT_EQ(store->GetString("gameDataClassic", ""), runSave);
    EXPECT_TRUE(store->HasKey("empty"));
    // An empty string is a stored value, not an absent one, so the default must not replace it.
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("gone", -1), -1);
    // List gives numbers as decimal text and orders the entries by key, whatever the order of
    // writing was.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"diamond", "730"},
        {"empty", ""},
        {"gameDataClassic", runSave},
        {"max", std::to_string(INT_MAX)},
        {"min", std::to_string(INT_MIN)},
    };
    EXPECT_EQ(store->List(), expected);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SqlitePreferenceStoreTest, ReadingAKeyAsTheOtherTypeGivesTheDefault) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    // The text "5" could be read as a number and the number 5 as text; neither conversion is made.
    store->SetInt("number", 5);
    store->SetString("text", "5");
    EXPECT_EQ(store->GetString("number", "d"), "d");
    EXPECT_EQ(store->GetInt("text", 7), 7);
    // A key changes type with the last write.
    store->SetString("number", "now text");
    EXPECT_EQ(store->GetInt("number", 9), 9);
    EXPECT_EQ(store->GetString("number", ""), "now text");
    EXPECT_TRUE(warnings.empty()) << "a type mismatch is a normal read";
}

TEST_F(SqlitePreferenceStoreTest, KeysAreStoredLiterally) {
    // Covers quotes, SQL inside a key, LIKE wildcards, multi-byte text and the empty key. The
    // three diamond keys differ only in case or a trailing space, so a collation that ignores
    // either would merge them.
    const std::vector<std::string> keys = {
        "it's",    "say \"hi\"", "x'); DROP TABLE prefs; --",
        "a;b;c",   "%_*",        "ключ",
        "猫の肌",  "🐱skin",      "",
        "diamond", "DIAMOND",    "diamond ",
    };
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        for (size_t i = 0; i < keys.size(); ++i)
            store->SetInt(keys[i], static_cast<int>(i));
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i)) << "key [" << keys[i] << "]";
    // An equal count shows that no two keys fell together and that the SQL inside one of them did
    // not run.
    EXPECT_EQ(store->List().size(), keys.size());
    // "it" is only the start of a stored key, and "%" would match everything under LIKE; both have
    // to miss.
    EXPECT_FALSE(store->HasKey("it"));
    EXPECT_FALSE(store->HasKey("%"));
}

TEST_F(SqlitePreferenceStoreTest, ValuesWrittenByAnotherToolThatAreNoIntReadAsDefault) {
    // Opened only to create the prefs table. The temporary store closes again before the raw
    // INSERT runs.
    ASSERT_NE(OpenStore(), nullptr);
    // 1099511627776 is 2 to the power of 40. Cut down to 32 bits it would read as 0, so the test
    // can tell a cut value from the default of 150.
    RawExec(file,
            "INSERT INTO prefs VALUES ('huge', 1099511627776), ('real', 2.5),"
            " ('blob', x'00ff'), ('null', NULL)");
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    for (const char* key : {"huge", "real", "blob", "null"}) {
        // Cleared for each key, so each GetInt has to log one warning of its own. This differs
        // from text read as a number, which stays silent.
        warnings.clear();
        EXPECT_EQ(store->GetInt(key, 150), 150) << key;
        EXPECT_EQ(warnings.size(), 1u) << key;
        EXPECT_EQ(store->GetString(key, "d"), "d") << key;
    }
}

TEST_F(SqlitePreferenceStoreTest, UnusableFilesGiveNoStoreAndAnError) {
    struct Case {
        const char* name;
        // Runs on the path before the store is opened. The lambdas capture nothing, which is what
        // lets them convert to this plain pointer.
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
             // Offset 100 is the first byte after SQLite's file header, so the file still begins
             // like a database and the damage shows only once the schema is read.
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
        // The case is picked by its name. Renaming it in the table alone would give it an ordinary
        // path in an existing folder, where a store opens normally.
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
    // Ends through _exit here and below, so the forked child does not run the test program's exit
    // handlers or flush output buffers copied from the parent.
    if (!std::filesystem::exists(folder + "/prefs.sqlite3"))
        _exit(store == nullptr && !error.empty() ? 0 : 1);
    if (store == nullptr || !store->IsReadOnly() || !store->CannotKeepProgress() ||
        store->GetInt("diamond", 0) != 150) {
        std::fprintf(stderr, "no read-only store with the progress in %s: %s\n", folder.c_str(),
                     error.c_str());
        _exit(1);
    }
    // The file cannot take this write, so the store has to keep it in memory: the next read gives
    // 170 and one write is pending.
    store->SetInt("diamond", 170);
    _exit(store->GetInt("diamond", 0) == 170 && store->PendingWrites() == 1 ? 0 : 1);
}

// Root writes anywhere, so the check runs in a child that drops to "nobody" first.
int RunWithoutRoot(const std::string& folder) {
    const pid_t pid = fork();
    if (pid < 0)
        return -1;
    if (pid == 0) {
        // The group has to go first, since setgid would be refused once setuid has given up root.
        // Status 3 tells a failed drop apart from a failed check, and a run that is not root skips
        // the step.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
            _exit(3);
        // Never returns, so the child cannot fall through to waitpid and go on running the
        // parent's tests.
        ExpectRefusedAndExit(folder);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child that died from a signal has no exit status and gives -1, like a failed fork. Callers
    // accept only 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(SqlitePreferenceStoreTest, AReadOnlyFolderStillShowsTheStoredProgress) {
    // The folder can be listed and entered by everyone, but nobody without root rights can create
    // a file in it.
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
    // As root, the child switches to user 65534, so the file has to belong to that user to stay
    // writable. Without root, the child keeps the user who created it.
    if (geteuid() == 0) {
        ASSERT_EQ(chown((existing + "/prefs.sqlite3").c_str(), 65534, 65534), 0);
    }
    // Comes after the store has closed, because a writing store needs to create its log beside the
    // database.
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
            // The clean close at the end of this block leaves 150 in the database file itself. The
            // child's 100 goes to the log, so a later read of 150 would mean that the log was
            // ignored.
            auto store = SqlitePreferenceStore::Open(path, error);
            ASSERT_NE(store, nullptr) << error;
            store->SetInt("diamond", 150);
        }
        // The killed game: its last commits returned, then it was gone.
        ASSERT_TRUE(PassesWithin(20, [&] {
            std::string error;
            // Released so that no destructor runs. A normal close of the last connection would
            // move the log into the database and delete it, leaving nothing to test.
            auto* store = SqlitePreferenceStore::Open(path, error).release();
            store->SetInt("diamond", 100);
            store->SetString("currentSkin", "Neon");
            _exit(store->LastCallFailed() ? 1 : 0);
            // Never reached; it gives the lambda the bool result that the helper expects.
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
                // In a writable folder Open would give a store that can write, so the third case
                // asks for read-only access itself.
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
        // Appended to the database path to get the planted name. "-wal" and "-shm" are the files
        // SQLite keeps beside a database in write-ahead mode.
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
        // The victim is a valid database, so opening it through the link would work if the link
        // were not refused.
        RawExec(victim, "CREATE TABLE other (x); INSERT INTO other VALUES (1)");
        // Compared again after the attempts, together with the check for a new log, to show that
        // nothing was written through the link.
        const auto before = fs::last_write_time(victim);
        const std::string planted = here.File("prefs.sqlite3") + c.suffix;
        if (c.pipe)
            ASSERT_EQ(mkfifo(planted.c_str(), 0644), 0);
        else
            fs::create_symlink(victim, planted);
        // Opening a pipe with nobody at the other end can block for good, so the attempts run
        // under a time limit.
        EXPECT_TRUE(PassesWithin(20, [&] {
            std::string error, readOnlyError, leaderboardError;
            const std::string path = here.File("prefs.sqlite3");
            // The store, its read-only form and the leaderboard client all have to refuse, since
            // they share one file. Only the first error is checked for the planted name.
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

// Another process holding the write lock: nothing is dropped, no call waits long, and
// the kept writes land once the lock is free.
TEST_F(SqlitePreferenceStoreTest, WritesBlockedByAnotherProcessAreKeptAndRetried) {
    // The temporary store closes at the end of this line, so 150 is in the file before the lock is
    // taken.
    OpenStore()->SetInt("diamond", 150);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock now and not at the first write, and it is held until COMMIT.
    // SQLite locks between connections, so a second one in this process can stand in for another
    // program.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // Started before the open, so opening and all 23 write calls share one limit of 500 ms. Even a
    // wait of 25 ms in each write would come to 575 ms and break it.
    const auto started = std::chrono::steady_clock::now();
    auto store = OpenStore();
    ASSERT_NE(store, nullptr) << "a held lock at launch still gives the real store";
    EXPECT_EQ(store->GetInt("diamond", 0), 150) << "reads need no write lock";
    EXPECT_FALSE(store->CannotKeepProgress());
    for (int i = 0; i < 20; ++i)
        store->SetInt("diamond", 500 + i);
    store->SetString("gameDataClassic", "{\"score\":3}");
    store->DeleteKey("diamond");
    store->SetInt("diamond", 600);
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, std::chrono::milliseconds(500)) << "calls do not stall on the lock";
    EXPECT_TRUE(store->LastCallFailed());
    // The 23 calls touch two keys and leave two writes, because a later write to a key replaces
    // the one waiting. For "diamond" only the final 600 is left, not the 20 values or the delete.
    EXPECT_EQ(store->PendingWrites(), 2u);
    EXPECT_EQ(store->GetInt("diamond", 0), 600) << "the game reads what it wrote";
    EXPECT_EQ(store->GetString("gameDataClassic", ""), "{\"score\":3}");
    EXPECT_EQ(store->List().size(), 2u);
    EXPECT_EQ(warnings.size(), 1u) << "one line for the whole blocked stretch";

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Flush());
    // Read through a new store, so 600 has to come from the file and not from the first store's
    // waiting writes.
    EXPECT_EQ(OpenStore()->GetInt("diamond", 0), 600);
}

TEST_F(SqlitePreferenceStoreTest, KeptWritesAreStoredWhenTheStoreCloses) {
    OpenStore()->SetInt("diamond", 150);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto store = OpenStore();
    store->SetInt("highscoreClassic", 88);
    ASSERT_EQ(store->PendingWrites(), 1u);
    // The holder lets go while the closing store waits for it.
    std::thread release([other] {
        // The main thread closes the store meanwhile, so the close meets a held lock and has to
        // wait for it. A store that tried once and gave up would lose the 88.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    store.reset();
    // Joined before the file is opened again, so the other connection is closed by then; a thread
    // object destroyed unjoined would also end the program.
    release.join();
    EXPECT_EQ(OpenStore()->GetInt("highscoreClassic", 0), 88);
}

// The child writes increasing diamond counts and reports each one after SetInt
// returned; it is killed at some point while it keeps writing.
TEST_F(SqlitePreferenceStoreTest, EveryWriteThatReturnedSurvivesAKill) {
    constexpr int REPORTS_BEFORE_KILL = 40;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_NE(pid, -1);
    if (pid == 0) {
        close(fds[0]);
        std::string error;
        auto store = SqlitePreferenceStore::Open(file, error);
        // Has no upper end: the child stops on a failed call or when it is killed. A number is
        // sent only after its SetInt returned, so each one the parent reads stands for a finished
        // write.
        for (int n = 1; store != nullptr; ++n) {
            store->SetInt("diamond", n);
            // An int is far below the size up to which a pipe write stays in one piece, so the
            // parent's equally sized reads line up with the numbers.
            if (store->LastCallFailed() || write(fds[1], &n, sizeof n) != sizeof n)
                break;
        }
        _exit(1);
    }
    // While the parent kept its own write end open, read would not see the end of the pipe after
    // the child had died.
    close(fds[1]);
    int reported = 0;
    pollfd ready{fds[0], POLLIN, 0};
    // Waits up to 10 seconds for each number, so a stuck child fails the test and does not hang
    // it.
    while (reported < REPORTS_BEFORE_KILL && poll(&ready, 1, 10000) == 1) {
        int n = 0;
        if (read(fds[0], &n, sizeof n) != sizeof n)
            break;
        reported = n;
    }
    // SIGKILL cannot be caught, so neither a handler nor a destructor gets to save anything in the
    // child.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    ASSERT_EQ(reported, REPORTS_BEFORE_KILL) << "the child stopped writing";
    // Shows that the child was still running when the signal came and had not left through its own
    // _exit.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    // At least, not exactly: the child may have finished more writes between its 40th report and
    // the kill.
    EXPECT_GE(store->GetInt("diamond", 0), REPORTS_BEFORE_KILL);
}

// Adds nothing to the fixture; it only lists the command's tests under a name of their own.
class PrefsCommandTest : public SqlitePreferenceStoreTest {};

// One step after another on the same data folder.
TEST_F(PrefsCommandTest, StepsOnOneFolder) {
    struct Step {
        std::vector<std::string> args;
        int status;
        std::string out;
        // A fragment to look for in the error output. Left empty, it demands that nothing at all
        // is written there.
        std::string errContains;
    };
    const std::string usage = "usage: blendrix prefs";
    // The order matters, as each step works on what the earlier ones left: "ratio" is deleted with
    // status 0 and is then missing with status 1. Status 2 stands for a wrong call. The list sorts
    // upper case before lower case, which puts "Hammer" ahead of "big".
    const Step steps[] = {
        {{"list"}, 0, "", ""},
        {{"get", "diamond"}, 1, "", "no preference named 'diamond'"},
        {{"set", "diamond", "500"}, 0, "", ""},
        {{"set", "Hammer", "-1"}, 0, "", ""},
        {{"set", "currentSkin", "Neon Cat"}, 0, "", ""},
        {{"set", "ratio", "1.5"}, 0, "", ""},
        {{"set", "big", "2147483648"}, 0, "", ""},
        {{"set", "gameDataTime", ""}, 0, "", ""},
        {{"get", "diamond"}, 0, "500\n", ""},
        {{"get", "currentSkin"}, 0, "Neon Cat\n", ""},
        {{"delete", "ratio"}, 0, "", ""},
        {{"delete", "ratio"}, 1, "", "no preference named 'ratio'"},
        {{"list"},
         0,
         "Hammer\t-1\nbig\t2147483648\ncurrentSkin\tNeon Cat\ndiamond\t500\ngameDataTime\t\n",
         ""},
        {{}, 2, "", usage},
        {{"frobnicate"}, 2, "", usage},
        {{"list", "extra"}, 2, "", usage},
        {{"get"}, 2, "", usage},
        {{"set", "diamond"}, 2, "", usage},
        {{"delete", "a", "b"}, 2, "", usage},
    };
    for (const Step& s : steps) {
        std::string line;
        for (const auto& a : s.args)
            line += a + " ";
        SCOPED_TRACE("prefs " + line);
        std::ostringstream out, err;
        EXPECT_EQ(blendrix::RunPrefsCommand(s.args, dir.path, out, err), s.status);
        EXPECT_EQ(out.str(), s.out);
        if (s.errContains.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_NE(err.str().find(s.errContains), std::string::npos) << err.str();
        }
    }
    // The game reads the same file with the types the command chose.
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("diamond", 150), 500);
    EXPECT_EQ(store->GetInt("Hammer", 0), -1);
    // 2147483648 is one more than INT_MAX, so the command kept it as text and GetInt would not
    // find it.
    EXPECT_EQ(store->GetString("big", ""), "2147483648");
    EXPECT_TRUE(store->HasKey("gameDataTime"));
    // Ties the fixture's own path to the one the command works out from the folder; if they
    // differed, the two would use separate files.
    EXPECT_EQ(file, blendrix::PreferenceFilePath(dir.path));
}

TEST_F(PrefsCommandTest, WithoutAUsableStoreItFails) {
    WriteBytes(file, "not a database at all, just text");
    std::ostringstream out, err;
    // Status 1 and not 2: the call was well formed, but the file could not be used.
    EXPECT_EQ(blendrix::RunPrefsCommand({"list"}, dir.path, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("cannot open preferences at"), std::string::npos) << err.str();
}

// Reading leaves no trace; writing makes the folder the way the game does.
TEST_F(PrefsCommandTest, OnlySetCreatesTheFolderAndTheFile) {
    // Neither level exists yet, so looking for "new" also catches a command that made just the
    // outer folder.
    const std::string folder = dir.File("new/data");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list"}, {"get", "diamond"}, {"delete", "diamond"}}) {
        std::ostringstream out, err;
        blendrix::RunPrefsCommand(args, folder, out, err);
        EXPECT_FALSE(fs::exists(dir.File("new"))) << args[0];
    }
    std::ostringstream out, err;
    EXPECT_EQ(blendrix::RunPrefsCommand({"list"}, folder, out, err), 0) << "nothing stored yet";
    EXPECT_EQ(blendrix::RunPrefsCommand({"set", "diamond", "9"}, folder, out, err), 0);
    EXPECT_TRUE(fs::exists(blendrix::PreferenceFilePath(folder)));
    // The same command gave 0 for a folder that does not exist, but an empty name is treated as a
    // wrong call.
    EXPECT_EQ(blendrix::RunPrefsCommand({"list"}, "", out, err), 2) << "a folder with no name";
}

// Known keys take the type the game reads; unknown keys keep the value's shape.
TEST_F(PrefsCommandTest, KnownKeysRefuseValuesOfTheWrongType) {
    // The unknown key "ratio" took 1.5 in the earlier test, while "diamond" refuses it.
    // 99999999999 is whole but too large for an int, so it is refused as well; negative numbers
    // are accepted.
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"set", "diamond", "1.5"}, 2},
        {{"set", "diamond", "99999999999"}, 2},
        {{"set", "diamond", "many"}, 2},
        {{"set", "unlockedSkinNeon", "yes"}, 2},
        {{"set", "11", "x"}, 2},
        {{"set", "diamond", "-5"}, 0},
        {{"set", "unlockedSkinNeon", "-1"}, 0},
        {{"set", "currentSkin", "5"}, 0},
        {{"set", "gameDataClassic", "12"}, 0},
        {{"set", "someday", "7"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        std::ostringstream out, err;
        EXPECT_EQ(blendrix::RunPrefsCommand(c.args, dir.path, out, err), c.status);
        if (c.status == 2) {
            EXPECT_NE(err.str().find("holds a whole number"), std::string::npos) << err.str();
        }
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("diamond", 150), -5);
    EXPECT_EQ(store->GetInt("unlockedSkinNeon", 0), -1);
    // The key decides the type here, so GetInt would miss this 5. The unknown "someday" goes by
    // the look of its value, and its 7 is stored as a number.
    EXPECT_EQ(store->GetString("currentSkin", ""), "5") << "stored as text, as the game reads it";
    EXPECT_EQ(store->GetString("gameDataClassic", ""), "12");
    EXPECT_EQ(store->GetInt("someday", 0), 7);
}

}  // namespace
