#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/ScoreBound.h"
#include "sim/SimCommand.h"
#include "sim/SimPlayer.h"
#include "sim/SimReport.h"
#include "sim/SimRunner.h"
#include "sim/SimSummary.h"

using namespace blendrix;
namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

struct Folder {
    fs::path dir;
    explicit Folder(const std::string& name = "blendrix-sim-")
        : dir(fs::temp_directory_path() / (name + std::to_string(getpid()))) {
        fs::remove_all(dir);
    }
    ~Folder() { fs::remove_all(dir); }
};

bool GnuplotInstalled() {
    return std::system("command -v gnuplot >/dev/null 2>&1") == 0;
}

// The report holds every run and the summaries; the page names each of its pictures, and
// gnuplot drew them. Values that change nothing on the board (a skin's price) give the
// same runs side by side. The folder's name would end a gnuplot string or run a command
// if it stood in the chart script.
TEST(SimCommandTest, TheReportHoldsEveryRunAndShowsItsCharts) {
    Folder folder("blendrix sim \"`touch ran`\" \\ $HOME ");
    std::ostringstream out, err;
    const int status =
        RunSimCommand({"--runs", "3", "--bots", "random,greedy", "--mode", "both", "--set",
                       "SkinPrice=500,2000", "--jobs", "2", "--report", folder.dir.string()},
                      out, err);
    const bool plotted = GnuplotInstalled();
    EXPECT_EQ(status, plotted ? 0 : 1) << err.str();
    EXPECT_NE(out.str().find("report: "), std::string::npos);

    const std::vector<std::string> runs = Lines(Read(folder.dir / "runs.csv"));
    ASSERT_EQ(runs.size(), 1u + 2 * 2 * 2 * 3) << "a header and every group, mode, bot and seed";
    EXPECT_EQ(runs[0].rfind("group,values,mode,bot,seed,score,", 0), 0u);
    // Each seed in the second group plays as in the first: the price changed nothing in
    // play. From the mode on, the rows are the same.
    const size_t half = (runs.size() - 1) / 2;
    auto play = [](const std::string& row) { return row.substr(row.find("\",") + 2); };
    for (size_t i = 1; i <= half; ++i)
        EXPECT_EQ(play(runs[i]), play(runs[i + half])) << runs[i] << " / " << runs[i + half];
    EXPECT_EQ(Lines(Read(folder.dir / "summary.csv")).size(), 1u + 2 * 2 * 2);
    EXPECT_GT(Lines(Read(folder.dir / "adbreaks.csv")).size(), 1u + 2 * 2 * 2);

    const std::string page = Read(folder.dir / "index.html");
    for (const std::string& picture : SimReport::ChartFiles({Gamemode::Classic, Gamemode::Time})) {
        SCOPED_TRACE(picture);
        EXPECT_NE(page.find("src=\"" + picture + "\""), std::string::npos);
        if (!plotted)
            continue;
        const std::string png = Read(folder.dir / picture);
        ASSERT_GT(png.size(), 8000u) << "a chart, not an empty picture";
        EXPECT_EQ(png.substr(1, 3), "PNG");
    }
    EXPECT_EQ(Read(folder.dir / "data" / "report.gp").find(folder.dir.filename().string()),
              std::string::npos);
    EXPECT_FALSE(fs::exists(folder.dir / "ran"));
    EXPECT_FALSE(fs::exists("ran"));
    if (!plotted)
        GTEST_SKIP() << "gnuplot (gnuplot-nox) is not installed: the charts were not drawn";
}

TEST(SimCommandTest, WrongWordsAreNamedAndStopWithStatusTwo) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{"--set", "Nope=1"}, "no remote number is called Nope"},
        {{"--set", "BoosterDiscountPercent=1.5"}, "BoosterDiscountPercent takes 0 to 1"},
        {{"--set", "AdBreakCooldownTime=12.5"}, "takes a whole number"},
        {{"--set", "SkinPrice=-2"}, "SkinPrice takes a whole number from -1"},
        {{"--set", "AFKDuration=10,x"}, "'x' is not a number"},
        {{"--bots", "smart"}, "--bots takes bots among random, greedy and lookahead"},
        {{"--runs", "0"}, "--runs takes a number of runs"},
        {{"--mode", "fast"}, "--mode takes classic, time or both"},
        {{"--rate"}, "--rate needs a value"},
        {{"runs"}, "sim takes options only"},
    };
    for (const auto& [args, message] : cases) {
        SCOPED_TRACE(args.front());
        std::ostringstream out, err;
        EXPECT_EQ(RunSimCommand(args, out, err), 2);
        EXPECT_NE(err.str().find(message), std::string::npos) << err.str();
    }
}

// The margin the report shows: over the same seeds the greedy bot scores several times
// the random one, and looking one value further ahead scores more again.
TEST(SimCommandTest, TheBotsGetBetterInTurn) {
    SimPlan plan;
    plan.bots = {BotKind::Random, BotKind::Greedy, BotKind::Lookahead};
    plan.modes = {Gamemode::Classic};
    plan.groups = {SimRemote{}};
    plan.runs = 12;
    const std::vector<SimSummary> s = SimSummary::Of(plan, SimRunner::Run(plan, 2));
    ASSERT_EQ(s.size(), 3u);
    const double random = SimSummary::Quantile(s[0].score, 0.5);
    const double greedy = SimSummary::Quantile(s[1].score, 0.5);
    const double lookahead = SimSummary::Quantile(s[2].score, 0.5);
    EXPECT_GT(greedy, 4 * random);
    EXPECT_GT(lookahead, 2 * greedy);
}

// The game services refuse a score above the bound for its run's length: the best bot,
// at the fastest pace the lab plays, must stay under it in both modes, or a tighter
// bound would turn real players' bests away.
TEST(SimCommandTest, TheFastestBestBotStaysUnderTheServicesScoreBound) {
    for (const Gamemode mode : {Gamemode::Classic, Gamemode::Time}) {
        for (const uint64_t seed : {1u, 2u, 3u}) {
            SimRules rules;
            rules.mode = mode;
            rules.shotsPerSecond = 10;  // the fastest pace the command takes
            const RunRecord r = SimPlayer(rules, SimRemote{}, BotKind::Lookahead, seed).Play();
            SCOPED_TRACE(std::to_string(static_cast<int>(mode)) + " seed " + std::to_string(seed));
            ASSERT_GT(r.score, 0);
            EXPECT_LE(r.score, ScoreBound::MaxScore(r.seconds)) << r.seconds << " s of play";
        }
    }
}

// Ad breaks by the game's rule: the shorter the cooldown, the more of them; a cooldown
// longer than the run, none.
TEST(SimCommandTest, AdBreaksFollowTheCooldown) {
    SimRules rules;
    rules.cooldowns = {30, 120, 600, 86400};
    SimPlayer player(rules, SimRemote{}, BotKind::Lookahead, 3);
    const RunRecord r = player.Play();
    ASSERT_EQ(r.adBreaksAt.size(), 4u);
    ASSERT_GT(r.seconds, 600) << "a run long enough for a break at every cooldown but the last";
    EXPECT_GT(r.adBreaksAt[0], r.adBreaksAt[1]);
    EXPECT_GT(r.adBreaksAt[1], r.adBreaksAt[2]);
    EXPECT_GE(r.adBreaksAt[2], 1);
    EXPECT_EQ(r.adBreaksAt[3], 0);
    EXPECT_EQ(r.interstitials, r.adBreaks + r.compliments + 1)
        << "the breaks, the compliments' and the game-over screen's";
}

TEST(SimCommandTest, AScriptSaysHowToReplayItsRun) {
    Folder folder;
    fs::create_directories(folder.dir);
    const fs::path file = folder.dir / "run.txt";
    std::ostringstream out, err;
    ASSERT_EQ(RunSimCommand({"--bots", "greedy", "--mode", "time", "--seed", "9", "--set",
                             "BoosterDiscountPercent=0.25", "--script", file.string()},
                            out, err),
              0)
        << err.str();
    const std::vector<std::string> script = Lines(Read(file));
    ASSERT_GT(script.size(), 3u);
    EXPECT_EQ(script[0].rfind("# greedy bot, Time, seed 9", 0), 0u) << script[0];
    EXPECT_EQ(script[1], "tap 0");
    EXPECT_NE(out.str().find("--seed 9 --script " + file.string() + " --remote-config "),
              std::string::npos)
        << out.str();
    EXPECT_EQ(Read(fs::path(file.string() + ".remote.json")),
              "{\"BoosterDiscountPercent\":0.25}\n");
}

}  // namespace
