/*
 * Checks that writes are not lost when the database is locked, when the store closes with writes
 * still waiting, and when the process is killed. The first two tests hold the write lock through a
 * second raw SQLite connection, let the store queue its writes, then free the lock and read the
 * file back through a fresh store. The last one forks a child that reports its progress over a
 * pipe.
 */
#include "platform/SqlitePreferenceFixture.h"

using blendrix::SqliteLeaderboardClient;
using blendrix::SqlitePreferenceStore;
using prefsfixture::RawExec;
using prefsfixture::SqlitePreferenceStoreTest;
using prefsfixture::TempDir;
using prefsfixture::WriteBytes;
namespace fs = std::filesystem;

namespace {

// Another process holding the write lock: nothing is dropped, no call waits long, and
// the kept writes land once the lock is free.
TEST_F(SqlitePreferenceStoreTest, WritesBlockedByAnotherProcessAreKeptAndRetried) {
    // This temporary store creates the file and is gone by the end of the statement, before the
    // lock is taken.
    OpenStore()->SetInt("diamond", 150);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock right away, without waiting for a first write, and
    // still lets other connections read.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    // The clock starts before OpenStore, so opening under the lock counts towards the 500 ms as
    // well.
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
    // Waiting writes are counted per key: the 20 sets, the delete and the final set of "diamond"
    // make one, "gameDataClassic" the other.
    EXPECT_EQ(store->PendingWrites(), 2u);
    EXPECT_EQ(store->GetInt("diamond", 0), 600) << "the game reads what it wrote";
    EXPECT_EQ(store->GetString("gameDataClassic", ""), "{\"score\":3}");
    EXPECT_EQ(store->List().size(), 2u);
    EXPECT_EQ(warnings.size(), 1u) << "one line for the whole blocked stretch";

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store->Flush());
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
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    });
    // Closing starts while the thread still sleeps, so the store has to wait about 300 ms for the
    // lock to store its pending write.
    store.reset();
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
        for (int n = 1; store != nullptr; ++n) {
            store->SetInt("diamond", n);
            // The number is sent after SetInt returned, so whatever the parent reads is a lower
            // bound for what the file must hold.
            if (store->LastCallFailed() || write(fds[1], &n, sizeof n) != sizeof n)
                break;
        }
        // _exit keeps the forked copy from returning into the test runner and running its exit
        // handlers.
        _exit(1);
    }
    // With the parent's copy of the write end closed, a child that dies early gives end of file at
    // once instead of a 10 s poll timeout.
    close(fds[1]);
    int reported = 0;
    pollfd ready{fds[0], POLLIN, 0};
    while (reported < REPORTS_BEFORE_KILL && poll(&ready, 1, 10000) == 1) {
        int n = 0;
        if (read(fds[0], &n, sizeof n) != sizeof n)
            break;
        reported = n;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    close(fds[0]);
    ASSERT_EQ(reported, REPORTS_BEFORE_KILL) << "the child stopped writing";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    // At least, not equal: the child keeps writing until the signal lands, so the file may already
    // hold 43 when 40 was the last report read.
    EXPECT_GE(store->GetInt("diamond", 0), REPORTS_BEFORE_KILL);
}

}  // namespace
