/*
 * Runs SqliteLeaderboardClient against real SQLite files in a temporary folder, and the interface
 * filter behind the reachability answer against hand-built lists. Most leaderboard tests sign a
 * player in on the shared file, report scores and read them back through a helper that turns the
 * load callback into a return value. Since each sign-in opens a new client on the same file, a
 * rank seen by one player shows that the other clients' scores were stored. The sign-in test uses
 * an in-memory client instead, and one test plants rows through raw SQL to see how the client
 * treats them.
 */
#include "platform/SqliteLeaderboardClient.h"

#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/NetworkReachability.h"
#include "platform/SqlitePreferenceStore.h"
#include "support/EngineFixture.h"

using blendrix::LeaderboardMode;
using blendrix::LeaderboardScores;
using blendrix::LeaderboardSettings;
using blendrix::LeaderboardStart;
using blendrix::SqliteLeaderboardClient;
namespace fs = std::filesystem;

namespace {

// The raw INSERT further down spells this id out as 'classic', so the two have to change together.
constexpr const char* CLASSIC_BOARD = "classic";

// The name is derived from the id, "ann" giving "ann name", so the rank test can check stored
// names without a table of them.
LeaderboardSettings Player(const std::string& id, LeaderboardMode mode = LeaderboardMode::Local) {
    LeaderboardSettings s;
    s.mode = mode;
    s.playerId = id;
    s.playerName = id + " name";
    return s;
}

class SqliteLeaderboardClientTest : public EngineFixture {
protected:
    SqliteLeaderboardClientTest() {
        // mkdtemp writes the unique suffix over the X's in place, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/blendrix-leaderboard-XXXXXX";
        const char* made = mkdtemp(pattern);
        EXPECT_NE(made, nullptr);
        folder = made != nullptr ? made : "/tmp";
        file = folder + "/prefs.sqlite3";
    }
    ~SqliteLeaderboardClientTest() override {
        // With an error_code a failed removal is ignored; an exception leaving a destructor would
        // end the whole test program.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // A client of the file signed in as `id`.
    std::unique_ptr<SqliteLeaderboardClient> SignedIn(const std::string& id) {
        std::string error;
        auto client = SqliteLeaderboardClient::Open(file, Player(id), error);
        // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
        // function that returns one.
        EXPECT_NE(client, nullptr) << error;
        if (client)
            client->Authenticate(nullptr);
        return client;
    }

    static LeaderboardScores Load(SqliteLeaderboardClient& client, LeaderboardStart start,
                                  int rows) {
        // The callback has to run before LoadScores returns, since it writes to these locals by
        // reference. A callback that came later would leave the count at 0 and fail the check
        // below.
        LeaderboardScores answer;
        int calls = 0;
        client.LoadScores(CLASSIC_BOARD, start, rows, [&](const LeaderboardScores& s) {
            answer = s;
            ++calls;
        });
        EXPECT_EQ(calls, 1) << "a load calls back exactly once";
        return answer;
    }

    void RawExec(const std::string& sql) {
        sqlite3* db = nullptr;
        // ASSERT leaves only this helper: after a failed open the test is marked as failed, but
        // its caller carries on.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    std::string folder;
    std::string file;
};

TEST_F(SqliteLeaderboardClientTest, RankIsThePlaceAmongKeptScoresAndTiesShareIt) {
    struct Report {
        const char* player;
        int64_t score;
    };
    // Each player's best is kept; "ann" and "cid" tie on 500, ann reached it first.
    const Report reports[] = {{"ann", 200}, {"bob", 300}, {"ann", 500}, {"cid", 500},
                              {"dan", 100}, {"bob", 250}, {"eve", 50}};
    // The temporary client is gone at the end of each pass, so the seven reports share nothing but
    // the file.
    for (const Report& r : reports)
        SignedIn(r.player)->ReportScore(r.score, CLASSIC_BOARD);

    // 999 would beat every classic score, so if boards mixed, ann's expected 500 would come out
    // wrong.
    auto other = SignedIn("ann");
    other->ReportScore(999, "another board");  // boards do not mix

    struct Expected {
        const char* player;
        int64_t rank;
        int64_t score;
    };
    // A rank is one plus the number of players with a strictly higher best. Nobody is above 500,
    // so ann and cid are both 1; bob's 300 has two above it and gets 3, and rank 2 stays empty.
    // Bob's later 250 does not lower his 300.
    const Expected ranks[] = {
        {"ann", 1, 500}, {"cid", 1, 500}, {"bob", 3, 300}, {"dan", 4, 100}, {"eve", 5, 50}};
    for (const Expected& e : ranks) {
        SCOPED_TRACE(e.player);
        LeaderboardScores own = Load(*SignedIn(e.player), LeaderboardStart::PlayerCentered, 1);
        ASSERT_TRUE(own.ok);
        // Has to stop the test when it fails, because the next lines dereference the optional.
        ASSERT_TRUE(own.player.has_value());
        EXPECT_EQ(own.player->rank, e.rank);
        EXPECT_EQ(own.player->score, e.score);
        EXPECT_EQ(own.player->playerName, std::string(e.player) + " name");
        ASSERT_EQ(own.entries.size(), 1u) << "one row centred on the player";
        EXPECT_EQ(own.entries[0].playerId, e.player);
    }

    // Dan is fourth and three rows are asked for, so his own row can only arrive through the
    // player field.
    LeaderboardScores top = Load(*SignedIn("dan"), LeaderboardStart::TopScores, 3);
    ASSERT_TRUE(top.ok);
    ASSERT_EQ(top.entries.size(), 3u);
    // Equal ranks still have a fixed order in the rows: ann reached 500 before cid did.
    EXPECT_EQ(top.entries[0].playerId, "ann");
    EXPECT_EQ(top.entries[1].playerId, "cid");
    EXPECT_EQ(top.entries[2].playerId, "bob");
    EXPECT_EQ(top.entries[2].rank, 3);
    ASSERT_TRUE(top.player.has_value()) << "the player's row comes with the top rows";
    EXPECT_EQ(top.player->rank, 4);

    // A player with no score yet: no own row, and a centred load starts at the top.
    LeaderboardScores newcomer = Load(*SignedIn("fay"), LeaderboardStart::PlayerCentered, 2);
    // Having no score is not a failed load: ok stays true and only the player's row is missing.
    ASSERT_TRUE(newcomer.ok);
    EXPECT_FALSE(newcomer.player.has_value());
    ASSERT_EQ(newcomer.entries.size(), 2u);
    EXPECT_EQ(newcomer.entries[0].playerId, "ann");
}

TEST_F(SqliteLeaderboardClientTest, ScoresOutliveTheClientAndLeaveThePreferencesAlone) {
    std::string error;
    // This store stays open while the leaderboard clients open and close the same file, so the
    // test also covers the two sharing it.
    auto prefs = blendrix::SqlitePreferenceStore::Open(file, error);
    ASSERT_NE(prefs, nullptr) << error;
    prefs->SetInt("diamond", 42);
    SignedIn("ann")->ReportScore(700, CLASSIC_BOARD);

    LeaderboardScores again = Load(*SignedIn("ann"), LeaderboardStart::PlayerCentered, 1);
    ASSERT_TRUE(again.player.has_value());
    EXPECT_EQ(again.player->score, 700);
    EXPECT_EQ(prefs->GetInt("diamond", 0), 42);
    EXPECT_EQ(prefs->List().size(), 1u) << "the scores are no preferences";
}

TEST_F(SqliteLeaderboardClientTest, SignInAndReachabilityFollowTheMode) {
    struct Case {
        const char* name;
        LeaderboardMode mode;
        bool signsIn;
        // False only where the answer is fixed. In the other modes it depends on the network of
        // the machine running the test, so it is not checked.
        bool mayBeReachable;
    };
    const Case cases[] = {{"local", LeaderboardMode::Local, true, true},
                          {"refuse", LeaderboardMode::RefuseSignIn, false, true},
                          {"offline", LeaderboardMode::Offline, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LeaderboardMode parsed{};
        ASSERT_TRUE(LeaderboardSettings::ParseMode(c.name, parsed));
        EXPECT_EQ(parsed, c.mode);

        auto client = SqliteLeaderboardClient::OpenInMemory(Player("ann", c.mode));
        ASSERT_NE(client, nullptr);
        int answers = 0;
        // Starts as the opposite of the expected answer, so a callback that never ran cannot pass
        // for a right one.
        bool result = !c.signsIn;
        client->Authenticate([&](bool ok) {
            result = ok;
            ++answers;
        });
        EXPECT_EQ(answers, 1);
        EXPECT_EQ(result, c.signsIn);
        client->ReportScore(300, CLASSIC_BOARD);
        // Load also checks here that a client which refused the sign-in still answers its callback
        // once.
        LeaderboardScores scores = Load(*client, LeaderboardStart::TopScores, 10);
        EXPECT_EQ(scores.ok, c.signsIn) << "a refused player loads nothing";
        EXPECT_EQ(scores.entries.size(), c.signsIn ? 1u : 0u) << "nor reports anything";
        if (!c.mayBeReachable) {
            EXPECT_FALSE(client->IsNetworkReachable());
        }
    }
    LeaderboardMode unused{};
    // Mode names match exactly: case counts, and an empty name does not fall back to a default.
    EXPECT_FALSE(LeaderboardSettings::ParseMode("Local", unused));
    EXPECT_FALSE(LeaderboardSettings::ParseMode("", unused));
}

TEST_F(SqliteLeaderboardClientTest, StoredRowsWithoutAWholeNumberScoreAreLeftOut) {
    // Has to come before the raw INSERT, which needs the table this client creates.
    SignedIn("ann")->ReportScore(100, CLASSIC_BOARD);
    // What another tool might leave behind: text and a fraction where a score belongs.
    RawExec(
        "INSERT INTO leaderboard_scores (leaderboard_id, player_id, player_name, score, achieved)"
        " VALUES ('classic', 'zed', 'Zed', 'lots', 9), ('classic', 'yan', 'Yan', 7.5, 10)");
    // Emptied so that the expected line can only come from the sign-in that follows.
    logged.clear();
    auto ann = SignedIn("ann");
    EXPECT_TRUE(Logged("Leaderboard: 2 kept rows hold no whole-number score; they are left out"));

    // If the type were not checked, 'lots' would count as higher than 100 and push ann down to
    // rank 2.
    LeaderboardScores scores = Load(*ann, LeaderboardStart::TopScores, 10);
    ASSERT_EQ(scores.entries.size(), 1u);
    EXPECT_EQ(scores.player->rank, 1) << "text sorts above every number in SQLite";

    // The player's next report mends their own row.
    auto zed = SignedIn("zed");
    // In a plain comparison the stored 'lots' would beat 50 and the report would be dropped as no
    // improvement. It has to replace the text instead, after which only ann's 100 is above it.
    zed->ReportScore(50, CLASSIC_BOARD);
    LeaderboardScores mended = Load(*zed, LeaderboardStart::PlayerCentered, 1);
    ASSERT_TRUE(mended.player.has_value());
    EXPECT_EQ(mended.player->score, 50);
    EXPECT_EQ(mended.player->rank, 2);
}

TEST_F(SqliteLeaderboardClientTest, AFileThatIsNoDatabaseIsRefusedWithAReason) {
    // The temporary stream closes at the end of this statement, so the text is on disk before Open
    // looks at it.
    std::ofstream(file) << "not a database, just some text that is long enough to be a header";
    std::string error;
    EXPECT_EQ(SqliteLeaderboardClient::Open(file, Player("ann"), error), nullptr);
    EXPECT_NE(error.find("cannot keep leaderboard scores at " + file), std::string::npos) << error;
}

// One interface of the list getifaddrs would answer.
struct FakeInterface {
    // Zeroed, so ifa_next is null and a node ends its list until a test links another behind it.
    ifaddrs node{};
    // The node points at this member, so a copied FakeInterface would still refer to the address
    // of the original.
    sockaddr_storage address{};
    FakeInterface(const char* name, unsigned flags, int family) {
        node.ifa_name = const_cast<char*>(name);
        node.ifa_flags = flags;
        address.ss_family = static_cast<sa_family_t>(family);
        // A negative family stands for an entry without an address, which getifaddrs reports as a
        // null ifa_addr.
        node.ifa_addr = family >= 0 ? reinterpret_cast<sockaddr*>(&address) : nullptr;
    }
};

TEST(NetworkReachabilityTest, OnlyARunningInterfaceBeyondLoopbackWithAnAddressCounts) {
    // Both flags are needed: IFF_UP says the interface is switched on, IFF_RUNNING that its link
    // works. The last two cases each lack one of them.
    constexpr unsigned UP = IFF_UP | IFF_RUNNING;
    constexpr int NO_ADDRESS = -1;
    struct Case {
        const char* name;
        unsigned flags;
        int family;
        bool reachable;
    };
    const Case cases[] = {
        {"loopback only", UP | IFF_LOOPBACK, AF_INET, false},
        {"wired, IPv4", UP, AF_INET, true},
        {"wired, IPv6", UP, AF_INET6, true},
        {"link layer entry only", UP, AF_PACKET, false},
        {"no address", UP, NO_ADDRESS, false},
        {"switched off", IFF_RUNNING, AF_INET, false},
        {"up without a link", IFF_UP, AF_INET, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Loopback heads each list, so the search has to go past an entry that does not count to
        // reach the one under test.
        FakeInterface loopback("lo", UP | IFF_LOOPBACK, AF_INET);
        FakeInterface other("eth0", c.flags, c.family);
        loopback.node.ifa_next = &other.node;
        EXPECT_EQ(blendrix::NetworkReachability::AnyUsableInterface(&loopback.node), c.reachable);
    }
    EXPECT_FALSE(blendrix::NetworkReachability::AnyUsableInterface(nullptr));
}

}  // namespace
