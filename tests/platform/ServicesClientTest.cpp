/*
 * Runs the game's account, leaderboard and analytics clients against a real server process and a
 * real Redis, and checks what arrives through the clients, the saved preferences, Redis and the
 * HTTP answers. The suite shares the two processes, and SetUp empties Redis so that tests do not
 * see each other's players. Client answers come back through the main-thread dispatcher, so the
 * helpers run frames until a callback has fired. One test drives the built game itself as child
 * processes, and the last covers the token seal without a server.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "framework/MainThreadDispatcher.h"
#include "platform/FileAnalytics.h"
#include "platform/HttpClient.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/ServerLeaderboardClient.h"
#include "platform/ServicesAccount.h"
#include "platform/TokenSeal.h"
#include "platform/UploadingAnalytics.h"
#include "support/EngineFixture.h"
#include "support/ServicesProcesses.h"

using namespace blendrix;
using services_test::ChildProcess;
using services_test::FreeLoopbackPort;
using services_test::RedisCall;
using services_test::RedisProcess;
using services_test::ServerProcess;

namespace {

// The game's own name for the board. Client maps it to "classic", which the server and the saved
// preferences use.
constexpr const char* BOARD = "board_classic";
// The suite's server gets this through its environment, and the outbox test sends it as a bearer
// token, so both sides must use the same constant.
constexpr const char* OPERATOR_TOKEN = "operator-token-for-tests";

// Reads a Redis integer answer: ":2" gives 2, while an error or an answer of another type gives
// -1. This is why a counter is read with INCRBY by 0, which answers with an integer, where GET
// would answer with a string.
int64_t RedisNumber(int port, const std::vector<std::string>& args) {
    const std::string answer = RedisCall(port, args);
    return answer.size() > 1 && answer[0] == ':' ? std::stoll(answer.substr(1)) : -1;
}

// The first argument is the program itself, and the given ones follow it.
int RunGame(const std::vector<std::string>& args) {
    std::vector<std::string> argv{BLENDRIX_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess game(argv);
    return game.Wait(20000);
}

nlohmann::json Board(const std::string& origin) {
    // With exceptions switched off, a body that is not JSON gives a discarded value instead of
    // throwing. Listed then returns false for it, so a polling loop can simply try again.
    const auto answer = blendrix::HttpClient().Get(origin + "/v1/leaderboards/classic?limit=10");
    return nlohmann::json::parse(answer.body, nullptr, false);
}

bool Listed(const nlohmann::json& board, const std::string& name) {
    if (!board.is_object() || !board["rows"].is_array())
        return false;
    for (const auto& row : board["rows"]) {
        if (row["name"] == name)
            return true;
    }
    return false;
}

}  // namespace

// The game's services drivers against a real blendrix-server over a real Redis, both
// started once for the suite; each test starts from an empty Redis.
class ServicesClientTest : public EngineFixture {
protected:
    static void SetUpTestSuite() {
        // Redis starts first because the server needs its port; TearDownTestSuite stops them in
        // reverse order.
        redis = new RedisProcess();
        server = new ServerProcess(redis->port, {},
                                   {std::string("BLENDRIX_OPERATOR_TOKEN=") + OPERATOR_TOKEN});
    }
    static void TearDownTestSuite() {
        delete server;
        delete redis;
    }
    void SetUp() override {
        // An empty origin means that the server did not start. The fatal check ends the test here
        // rather than at its first request.
        ASSERT_FALSE(server->origin.empty()) << "blendrix-server did not start";
        ASSERT_EQ(RedisCall(redis->port, {"FLUSHALL"}), "+OK");
        // Touches the dispatcher before the test body creates a client whose answers pass through
        // it.
        MainThreadDispatcher::instance();
    }

    // Frames (the dispatcher hands answers over once per frame) until `done`, 10 s at most.
    template <class Done>
    bool Until(Done done) {
        // The steady clock is not moved by changes to the system time, so the limit holds.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < end) {
            // A frame runs before the condition is tested, so an answer that is already waiting is
            // handed over first. The short sleep below keeps the loop from using a whole core.
            Frames(1);
            if (done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    // The last argument is what the client is told about the length of a run. The default of 120
    // seconds is for plausible scores; a test passes 1.0 to make a score impossible.
    std::unique_ptr<ServerLeaderboardClient> Client(ServicesAccount& account,
                                                    PreferenceStore& store,
                                                    double runSeconds = 120) {
        return std::make_unique<ServerLeaderboardClient>(
            account, std::map<std::string, std::string>{{BOARD, "classic"}}, store,
            [runSeconds] { return runSeconds; });
    }
    // Turns the callback into a return value by running frames until it fires. With no answer in
    // time the test is marked as failed and goes on with default scores.
    LeaderboardScores Load(LeaderboardClient& client, LeaderboardStart start, int rows) {
        std::optional<LeaderboardScores> got;
        client.LoadScores(BOARD, start, rows, [&](const LeaderboardScores& s) { got = s; });
        EXPECT_TRUE(Until([&] { return got.has_value(); }));
        return got.value_or(LeaderboardScores{});
    }
    bool SignIn(LeaderboardClient& client) {
        // The optional tells "no answer yet" from "answered no", so a refused sign-in ends the
        // wait at once.
        std::optional<bool> result;
        client.Authenticate([&](bool ok) { result = ok; });
        EXPECT_TRUE(Until([&] { return result.has_value(); }));
        return result.value_or(false);
    }
    // Counts the keys that begin with "player:". SetUp has emptied Redis, so the number is what
    // the current test registered.
    int64_t Players() {
        return RedisNumber(redis->port, {"EVAL", "return #redis.call('KEYS', 'player:*')", "0"});
    }

    static RedisProcess* redis;
    static ServerProcess* server;
};

RedisProcess* ServicesClientTest::redis = nullptr;
ServerProcess* ServicesClientTest::server = nullptr;

TEST_F(ServicesClientTest, AnInstallRegistersOnceAndKeepsItsTokenSealed) {
    MemoryPreferenceStore store;
    {
        ServicesAccount account(server->origin, "Ann", store, "device-one");
        auto client = Client(account, store);
        EXPECT_TRUE(SignIn(*client));
        const std::string sealed = store.GetString(ServicesAccount::PREFERENCE_KEY, "");
        // rfind with position 0 looks at the start alone, so this asks whether the text begins
        // with "s1.". The next two checks make sure that neither the token nor the player id can
        // be read in it.
        EXPECT_EQ(sealed.rfind("s1.", 0), 0u);
        EXPECT_EQ(sealed.find(account.Current().token), std::string::npos);
        EXPECT_EQ(sealed.find(account.Current().playerId), std::string::npos);
    }
    // The next launch finds its player; the same preferences on another machine do not.
    ServicesAccount again(server->origin, "Ann", store, "device-one");
    EXPECT_TRUE(again.Current().Valid());
    EXPECT_TRUE(SignIn(*Client(again, store)));
    EXPECT_EQ(Players(), 1);
    // The preferences are the same but the device is not, so the sealed account does not open.
    // Signing in then registers a second player.
    ServicesAccount elsewhere(server->origin, "Ann", store, "device-two");
    EXPECT_FALSE(elsewhere.Current().Valid());
    EXPECT_TRUE(SignIn(*Client(elsewhere, store)));
    EXPECT_EQ(Players(), 2);
}

TEST_F(ServicesClientTest, NewBestsArePostedAndTheBoardShowsOthersWithTheOwnRowMarked) {
    // Each player has a store, an account and a device name of its own, which makes them two
    // separate installs.
    MemoryPreferenceStore annStore, beaStore;
    ServicesAccount ann(server->origin, "Ann", annStore, "device-ann");
    ServicesAccount bea(server->origin, "Bea", beaStore, "device-bea");
    auto annClient = Client(ann, annStore), beaClient = Client(bea, beaStore);
    ASSERT_TRUE(SignIn(*annClient));
    ASSERT_TRUE(SignIn(*beaClient));
    annClient->ReportScore(120, BOARD);
    beaClient->ReportScore(300, BOARD);
    annClient->ReportScore(90, BOARD);   // below the best: not posted
    annClient->ReportScore(120, BOARD);  // equal: not posted either
    // Each client posts on a worker of its own, in order: Bea's load waits for her post.
    ASSERT_TRUE(Load(*beaClient, LeaderboardStart::TopScores, 10).ok);

    // Ann's load in turn waits for her own posts, so both scores are on the board when the rows
    // are checked.
    const LeaderboardScores top = Load(*annClient, LeaderboardStart::TopScores, 10);
    ASSERT_TRUE(top.ok);
    ASSERT_EQ(top.entries.size(), 2u);
    EXPECT_EQ(top.entries[0].playerName, "Bea");
    EXPECT_EQ(top.entries[0].score, 300);
    // Another player's row arrives with an empty id; just the own row carries a mark, and that is
    // a fixed constant rather than the player's real id.
    EXPECT_EQ(top.entries[0].playerId, "");
    EXPECT_EQ(top.entries[1].playerName, "Ann");
    EXPECT_EQ(top.entries[1].playerId, ServerLeaderboardClient::OWN_ROW_ID);
    ASSERT_TRUE(top.player.has_value());
    EXPECT_EQ(top.player->rank, 2);
    // Two bests made it to the board, one post each.
    EXPECT_EQ(RedisNumber(redis->port, {"INCRBY", "lb:{classic:all}:n", "0"}), 2);

    const LeaderboardScores mine = Load(*beaClient, LeaderboardStart::PlayerCentered, 1);
    ASSERT_TRUE(mine.player.has_value());
    EXPECT_EQ(mine.player->rank, 1);
    EXPECT_EQ(nlohmann::json::parse(beaStore.GetString(ServerLeaderboardClient::PREFERENCE_KEY,
                                                       ""))["classic"]["best"],
              300);
}

TEST_F(ServicesClientTest, APlayerTheServerForgotRegistersAgainAndPostsItsBest) {
    MemoryPreferenceStore store;
    ServicesAccount account(server->origin, "Ann", store, "device-ann");
    auto client = Client(account, store);
    ASSERT_TRUE(SignIn(*client));
    client->ReportScore(300, BOARD);
    // Loads run after earlier posts, so a player row here proves that the 300 reached the server
    // before it is wiped.
    ASSERT_TRUE(Load(*client, LeaderboardStart::TopScores, 5).player.has_value());
    const std::string before = account.Current().playerId;
    // Wipes the server's side alone: the client still holds its old token and its saved best.
    ASSERT_EQ(RedisCall(redis->port, {"FLUSHALL"}), "+OK");

    EXPECT_FALSE(Load(*client, LeaderboardStart::TopScores, 5).ok);  // refused: forgotten
    Load(*client, LeaderboardStart::TopScores, 5);                   // a new player
    const LeaderboardScores board = Load(*client, LeaderboardStart::TopScores, 5);
    EXPECT_NE(account.Current().playerId, before);
    ASSERT_TRUE(board.player.has_value());
    // ReportScore was called once, before the wipe, so this 300 must have been posted again from
    // the client's saved best.
    EXPECT_EQ(board.player->score, 300);
}

TEST_F(ServicesClientTest, AnImpossibleScoreIsDroppedAndAPostWaitsForTheServer) {
    MemoryPreferenceStore store;
    ServicesAccount account(server->origin, "Ann", store, "device-ann");
    // The client says that the run lasted one second, which makes the billion points reported
    // below impossible.
    auto quick = Client(account, store, 1.0);
    ASSERT_TRUE(SignIn(*quick));
    quick->ReportScore(1000000000, BOARD);
    // Gives -1 until the board has an entry in the preferences. A 0 therefore means that the score
    // was recorded and is no longer waiting, not that nothing has happened yet.
    const auto pending = [&] {
        const auto doc =
            nlohmann::json::parse(store.GetString(ServerLeaderboardClient::PREFERENCE_KEY, "{}"));
        return doc.contains("classic") ? doc["classic"]["pending"].get<int64_t>() : -1;
    };
    EXPECT_TRUE(Until([&] { return pending() == 0; }));
    // No player row means that the score was dropped and not accepted.
    EXPECT_FALSE(Load(*quick, LeaderboardStart::TopScores, 5).player.has_value());

    // A server that is not there yet: the score waits in the preferences, and goes when the
    // server answers.
    const int port = FreeLoopbackPort();
    MemoryPreferenceStore offlineStore;
    // Nothing listens on this port yet; the server started later in the test is given the same
    // one, so the account's address becomes valid without a change.
    ServicesAccount offline("http://127.0.0.1:" + std::to_string(port), "Bea", offlineStore,
                            "device-bea");
    auto client = Client(offline, offlineStore);
    EXPECT_FALSE(SignIn(*client));
    client->ReportScore(640, BOARD);
    const LeaderboardScores none = Load(*client, LeaderboardStart::TopScores, 5);
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(nlohmann::json::parse(offlineStore.GetString(ServerLeaderboardClient::PREFERENCE_KEY,
                                                           "{}"))["classic"]["pending"],
              640);
    ServerProcess late(redis->port, {}, {}, port);
    ASSERT_FALSE(late.origin.empty());
    // This one load has to register the player, post the waiting 640 and fetch the board, as the
    // earlier sign-in had failed.
    const LeaderboardScores board = Load(*client, LeaderboardStart::TopScores, 5);
    ASSERT_TRUE(board.player.has_value());
    EXPECT_EQ(board.player->score, 640);
}

TEST_F(ServicesClientTest, TheEventsFileStaysTheOutboxUntilTheServerTakesItsLines) {
    // mkdtemp writes the final name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/blendrix-outbox-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = FileAnalytics::FilePath(folder);
    const int port = FreeLoopbackPort();
    MemoryPreferenceStore store;
    ServicesAccount account("http://127.0.0.1:" + std::to_string(port), "Ann", store, "device");
    FileAnalytics::Settings fileSettings;
    fileSettings.path = path;
    fileSettings.check = FileAnalytics::CheckMode::Inline;
    fileSettings.stampTime = false;
    UploadingAnalytics::Settings uploads;
    // The delays are cut to milliseconds so that several failed tries fit into the 300 ms wait
    // below.
    uploads.firstDelay = std::chrono::milliseconds(10);
    uploads.interval = std::chrono::milliseconds(50);
    uploads.longestWait = std::chrono::milliseconds(100);
    // The file writer and the uploader get the same path: events are appended to the file, and it
    // serves as the queue for uploading.
    UploadingAnalytics analytics(std::make_unique<FileAnalytics>(fileSettings), path, account,
                                 uploads);
    // A file that cannot be opened counts as 0 lines, the same as an empty one.
    const auto lines = [&] {
        std::ifstream in(path);
        int n = 0;
        for (std::string line; std::getline(in, line);)
            ++n;
        return n;
    };
    analytics.LogEvent("newgame", {{"mode_name", std::string("normal")}});
    analytics.LogEvent("newgame", {{"mode_name", std::string("challenge")}});
    analytics.SetUserId("0123456789abcdef0123456789abcdef");
    // Offline for a few tries: every line is still there.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // Two events and the user id make three lines.
    EXPECT_EQ(lines(), 3);

    ServerProcess back(redis->port, {}, {std::string("BLENDRIX_OPERATOR_TOKEN=") + OPERATOR_TOKEN},
                       port);
    ASSERT_FALSE(back.origin.empty());
    analytics.UploadSoon();
    EXPECT_TRUE(Until([&] { return lines() == 0; }));
    // This event goes out without a call to UploadSoon, so it tests the regular interval.
    analytics.LogEvent("user_tap");
    EXPECT_TRUE(Until([&] { return lines() == 0; }));

    HttpClient::Request stats;
    stats.url = back.origin + "/v1/stats/daily";
    stats.headers = {std::string("Authorization: Bearer ") + OPERATOR_TOKEN};
    nlohmann::json today;
    // The counts may appear a little after the upload, so the request is repeated. While today is
    // still null, contains returns false and the wait goes on.
    EXPECT_TRUE(Until([&] {
        const auto answer = nlohmann::json::parse(HttpClient().Send(stats).body, nullptr, false);
        if (answer.is_object())
            today = answer["days"].back()["counts"];
        return today.contains("user_tap");
    }));
    // The exact counts show that the failed tries led to no event being counted twice, and that
    // the user id line is not counted as an event.
    EXPECT_EQ(today, nlohmann::json::parse(R"({"newgame":2,"user_tap":1})"));
    std::filesystem::remove_all(folder);
}

// Two players on one machine, each with a data folder of their own, play against one
// server: each finds the other on the board.
TEST_F(ServicesClientTest, TwoGamesOnOneMachineSeeEachOtherOnTheBoard) {
    char pattern[] = "/tmp/blendrix-players-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string root = pattern;
    struct Player {
        std::string name, seed;
        int64_t score;
    };
    // Seeds whose first six shots merge: a score to post when the game goes to the background.
    const Player players[] = {{"Ann", "3", 14}, {"Bea", "5", 10}};
    for (const Player& p : players) {
        SCOPED_TRACE(p.name);
        const std::string dir = root + "/" + p.name;
        // Each preference is set by a run of its own, which must end with 0 before the game proper
        // opens the same data folder.
        ASSERT_EQ(RunGame({"prefs", "set", "finishTutorial", "1", "--data-dir", dir}), 0);
        ASSERT_EQ(RunGame({"prefs", "set", "isLoginLB", "1", "--data-dir", dir}), 0);
        ChildProcess game({BLENDRIX_EXE, "--headless", "--seed", p.seed, "--script", "-",
                           "--services", server->origin, "--data-dir", dir},
                          "", {"BLENDRIX_PLAYER_NAME=" + p.name}, true);
        // Three taps in column 0 and three in column 1, each followed by a wait. The first reads
        // "tap 0" and then "wait 1.3" on a line of its own.
        std::string script;
        for (int col : {0, 0, 0, 1, 1, 1})
            script += "tap " + std::to_string(col) + "\nwait 1.3\n";
        ASSERT_TRUE(game.Write(script + "pause\n"));
        bool posted = false;
        // Allows 400 tries with 25 ms between them, so at least 10 seconds. The game's input stays
        // open meanwhile, so the script has not ended while the score is on its way.
        for (int i = 0; i < 400 && !posted; ++i) {
            posted = Listed(Board(server->origin), p.name);
            if (!posted)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        EXPECT_TRUE(posted);
        // Closing the input ends the script, and the game should then leave by itself with 0.
        game.CloseInput();
        EXPECT_EQ(game.Wait(20000), 0);
    }
    const nlohmann::json board = Board(server->origin);
    // The size is checked first, because the lines below index both rows. Ann's 14 puts her ahead
    // of Bea's 10.
    ASSERT_EQ(board["rows"].size(), 2u);
    EXPECT_EQ(board["rows"][0]["name"], "Ann");
    EXPECT_EQ(board["rows"][0]["score"], players[0].score);
    EXPECT_EQ(board["rows"][1]["name"], "Bea");
    EXPECT_EQ(board["rows"][1]["score"], players[1].score);
    std::filesystem::remove_all(root);
}

TEST(TokenSealTest, OpensOnlyWithItsDeviceAndUntouched) {
    const std::string sealed = TokenSeal::Seal("the secret", "device");
    ASSERT_FALSE(sealed.empty());
    EXPECT_EQ(TokenSeal::Open(sealed, "device"), "the secret");
    EXPECT_NE(TokenSeal::Seal("the secret", "device"), sealed);  // a fresh nonce each time
    EXPECT_FALSE(TokenSeal::Open(sealed, "another device"));
    std::string altered = sealed;
    // Changes one character beyond the "s1." prefix, and picks a letter that differs from the one
    // already there, so the text is sure to be altered.
    altered[10] = altered[10] == 'a' ? 'b' : 'a';
    EXPECT_FALSE(TokenSeal::Open(altered, "device"));
    // Neither a text without the prefix nor one with the prefix and a body that was not sealed may
    // open; both must come back empty instead of throwing.
    EXPECT_FALSE(TokenSeal::Open("the secret", "device"));
    EXPECT_FALSE(TokenSeal::Open("s1.zz", "device"));
}
