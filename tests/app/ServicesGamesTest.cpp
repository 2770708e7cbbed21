/*
 * Plays two real game processes, one after the other, against a leaderboard server backed by its
 * own Redis process, all started by the test. Each game takes its shots from a script on its input
 * and goes to the background, which posts the score; the test then polls the server over HTTP
 * until the name appears. Only after that is the input closed and the game allowed to exit, and at
 * the end the board must hold both players in order of score.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/HttpClient.h"
#include "support/ServicesProcesses.h"

using services_test::ChildProcess;
using services_test::RedisProcess;
using services_test::ServerProcess;

namespace {

// Runs the game to its end and returns the exit code; used for the short prefs commands.
int RunGame(const std::vector<std::string>& args) {
    std::vector<std::string> argv{BLENDRIX_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    ChildProcess game(argv);
    return game.Wait(20000);
}

nlohmann::json Board(const std::string& origin) {
    const auto answer = blendrix::HttpClient().Get(origin + "/v1/leaderboards/classic?limit=10");
    // With exceptions turned off, a body that is not JSON gives a discarded value instead of a
    // throw, and Listed takes that as not there yet.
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

// Two players on one machine, each with a data folder of their own, play against one
// server: each finds the other on the board.
TEST(ServicesGamesTest, TwoGamesOnOneMachineSeeEachOtherOnTheBoard) {
    RedisProcess redis;
    ServerProcess server(redis.port);
    ASSERT_FALSE(server.origin.empty());
    // A writable array, because mkdtemp puts the folder name it made in place of the X characters.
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
        ASSERT_EQ(RunGame({"prefs", "set", "finishTutorial", "1", "--data-dir", dir}), 0);
        // Marks the player as signed in beforehand, so the script needs no sign-in step.
        ASSERT_EQ(RunGame({"prefs", "set", "isLoginLB", "1", "--data-dir", dir}), 0);
        ChildProcess game({BLENDRIX_EXE, "--headless", "--seed", p.seed, "--script", "-",
                           "--services", server.origin, "--data-dir", dir},
                          "", {"BLENDRIX_PLAYER_NAME=" + p.name}, true);
        std::string script;
        for (int col : {0, 0, 0, 1, 1, 1})
            script += "tap " + std::to_string(col) + "\nwait 1.3\n";
        // The input stays open after the script, so the game is still running while the board is
        // polled.
        ASSERT_TRUE(game.Write(script + "pause\n"));
        bool posted = false;
        // Posting happens in another process, so the test asks repeatedly: 400 tries with 25 ms
        // between them, about 10 seconds plus the time of the requests.
        for (int i = 0; i < 400 && !posted; ++i) {
            posted = Listed(Board(server.origin), p.name);
            if (!posted)
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        EXPECT_TRUE(posted);
        game.CloseInput();
        EXPECT_EQ(game.Wait(20000), 0);
    }
    const nlohmann::json board = Board(server.origin);
    // Exactly two rows show that the games count as different players although they share a
    // machine.
    ASSERT_EQ(board["rows"].size(), 2u);
    EXPECT_EQ(board["rows"][0]["name"], "Ann");
    EXPECT_EQ(board["rows"][0]["score"], players[0].score);
    EXPECT_EQ(board["rows"][1]["name"], "Bea");
    EXPECT_EQ(board["rows"][1]["score"], players[1].score);
    std::filesystem::remove_all(root);
}
