/*
 * Checks that the simulator's model and the real game agree step by step. A bot plays a run in the
 * simulator, which writes the commands of that run as a script. The headless game then plays the
 * script from the same seed, and its final JSON dump is compared with the model. Both sides draw
 * from the seed, so one extra or missing draw on either side would show in the board, score or
 * queue.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "data/GameData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/PreferenceStore.h"
#include "sim/SimPlayer.h"

using namespace blendrix;
namespace fs = std::filesystem;

namespace {

// The last dump of `script` played by the game launched with `seed`, past the guide.
nlohmann::json PlayInGame(const std::string& script, uint64_t seed, Gamemode mode,
                          const std::string& remoteConfig) {
    Options options;
    options.headless = true;
    options.seed = seed;
    options.remoteConfig = remoteConfig;
    // A manual clock advances by frames of fixed length, so the replay doesn't depend on the speed
    // of the machine.
    GameApp app(options, std::make_unique<engine::ManualClock>(HeadlessDriver::FPS));
    // The tutorial flag and the mode go into the store before OpenScene, so the scene starts past
    // the guide and in the right mode.
    GameData::Store().SetInt("finishTutorial", 1);
    GameData::Store().SetInt("mode", mode == Gamemode::Time ? 1 : 0);
    app.OpenScene();
    std::ostringstream out, err;
    std::istringstream in(script);
    HeadlessDriver driver(app.engine(), out, err);
    const int status = driver.Run(in);
    // Logging is switched on again here for whatever runs after this game.
    engine::Log::SetEnabled(true);
    EXPECT_EQ(status, 0) << err.str();
    std::string last;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        last = line;
    // No output gives a null value, which the callers' is_object check reports; parsing an empty
    // text would throw instead.
    return last.empty() ? nlohmann::json() : nlohmann::json::parse(last);
}

struct Case {
    BotKind bot;
    Gamemode mode;
    uint64_t seed;
    float shotsPerSecond;
    // Play time after which the simulator stops a run that has not ended by itself.
    double maxMinutes;
    const char* set;  // remote values, or none
};

// A run the sim played, replayed by the game from its seed and the sim's commands, ends
// with the same board, score, balance and queue: for each bot, in both modes, with the
// boosters, the diamonds, Time's sinking and a remote discount on the way.
TEST(SimReplayTest, EachBotsRunsReplayInTheGame) {
    // The lookahead runs are cut at 3 minutes to provide runs stopped in play, while the others
    // have 60 minutes to reach their end.
    const Case cases[] = {
        {BotKind::Random, Gamemode::Classic, 11, 1, 60, nullptr},
        {BotKind::Random, Gamemode::Time, 12, 0.5f, 60, nullptr},
        {BotKind::Greedy, Gamemode::Classic, 13, 2, 60, "BoosterDiscountPercent=0.5"},
        {BotKind::Greedy, Gamemode::Time, 14, 1, 60, nullptr},
        {BotKind::Lookahead, Gamemode::Classic, 15, 3, 3, nullptr},
        {BotKind::Lookahead, Gamemode::Time, 16, 2, 3, nullptr},
    };
    // Totals over all the cases, checked at the end so the test can't pass on runs that never
    // touched these features.
    int boosters = 0, diamonds = 0, capped = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Bot::Name(c.bot)) + " " + GamemodeName(c.mode) + " seed " +
                     std::to_string(c.seed));
        SimRules rules;
        rules.mode = c.mode;
        rules.shotsPerSecond = c.shotsPerSecond;
        rules.maxMinutes = c.maxMinutes;
        std::vector<SimRemote> groups;
        std::string error;
        ASSERT_TRUE(SimRemote::Sweep(
            c.set ? std::vector<std::string>{c.set} : std::vector<std::string>{}, groups, error))
            << error;
        std::string remoteFile;
        if (c.set != nullptr) {
            // The process id in the name keeps test processes running at the same time from
            // sharing a file.
            remoteFile = (fs::temp_directory_path() /
                          ("blendrix-sim-remote-" + std::to_string(getpid()) + ".json"))
                             .string();
            // The stream is a temporary, so it is closed and its text written out by the end of
            // this statement, before the game reads the file.
            std::ofstream(remoteFile) << groups[0].ReplayDocument();
        }
        SimPlayer player(rules, groups[0], c.bot, c.seed);
        std::string script;
        const RunRecord record = player.Play(&script);
        // A reference into the player, so it shows the state after the last move and is valid only
        // while the player lives.
        const ModelRun& model = player.Model();
        boosters += record.tally.hammers + record.tally.spanners;
        diamonds += record.tally.diamondsWon;
        capped += record.capped ? 1 : 0;

        const nlohmann::json end = PlayInGame(script + "dump\n", c.seed, c.mode, remoteFile);
        // Removed before the assert below, which would leave the test at once and the file behind.
        if (!remoteFile.empty())
            fs::remove(remoteFile);
        ASSERT_TRUE(end.is_object());
        // A capped run was stopped in mid-play, so the game must still be playing; any other must
        // have reached its end.
        EXPECT_EQ(end["state"], record.capped ? "Playing" : "End");
        EXPECT_EQ(end["score"], record.score);
        EXPECT_EQ(end["diamonds"], model.diamonds);
        EXPECT_EQ(end["queue"]["currentNum"], model.Run().Queue().CurrentNum());
        EXPECT_EQ(end["queue"]["nextNum"], model.Run().Queue().NextNum());
        nlohmann::json board = nlohmann::json::array();
        for (int col = 0; col < Board::COLUMNS; ++col) {
            nlohmann::json column = nlohmann::json::array();
            for (int row = 0; row < Board::ROWS; ++row) {
                const Cell& cell = model.Run().GetBoard().At(col, row);
                // An empty cell becomes null, not 0, and columns form the outer array, to match
                // the shape of the dump.
                column.push_back(cell.filled ? nlohmann::json(cell.num) : nlohmann::json());
            }
            board.push_back(column);
        }
        EXPECT_EQ(end["board"], board);
    }
    EXPECT_GT(boosters, 0) << "the runs used boosters, so their steps were compared too";
    EXPECT_GT(diamonds, 0) << "and won diamonds, so the diamonds' timing was";
    EXPECT_GT(capped, 0) << "and a run stopped in play replays to the same board";
}

// A rainbow block brings the compliment: its draws, the frozen board and the claim keep the
// game and the model in step (this seed makes one).
TEST(SimReplayTest, ARunThroughACompliment) {
    // The mode is left at its default, and the replay below names Classic: the two must stay the
    // same.
    SimRules rules;
    rules.shotsPerSecond = 3;
    SimPlayer player(rules, SimRemote{}, BotKind::Lookahead, 105);
    std::string script;
    const RunRecord record = player.Play(&script);
    // Guards the purpose of the test: if a rule change alters the draws, this seed may stop giving
    // a compliment and another has to be found.
    ASSERT_GE(record.compliments, 1) << "the seed no longer makes a rainbow block";
    const nlohmann::json end = PlayInGame(script + "dump\n", 105, Gamemode::Classic, "");
    ASSERT_TRUE(end.is_object());
    EXPECT_EQ(end["score"], record.score);
    EXPECT_EQ(end["diamonds"], player.Model().diamonds);
    EXPECT_EQ(end["rainbowCount"], record.tally.rainbows);
}

}  // namespace
