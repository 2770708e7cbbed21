/*
 * Carries out the sim command, from its options to the printed table. RunSimCommand answers --help
 * first, then Parse fills a SimOptions; with --script a single run is played and written as a
 * replay, otherwise SimRunner plays the whole plan on several threads and the records are
 * condensed into summaries for the table and, if asked for, the report. The exit code is 0 on
 * success, 2 for bad options and 1 when the script or the report fails to be written.
 */
#include "sim/SimCommand.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <thread>

#include "sim/SimReport.h"
#include "sim/SimRunner.h"
#include "sim/SimSummary.h"

namespace blendrix {

namespace fs = std::filesystem;

namespace {

constexpr int MAX_RUNS = 10000000;
// Caps the automatic thread count as well as --jobs.
constexpr int MAX_JOBS = 256;

// The cooldowns the ad-break chart is drawn for, besides the remote one.
const std::vector<float> CHART_COOLDOWNS = {30, 60, 90, 120, 180, 240, 300, 450, 600, 900};

// A `jobs` of 0 means the option was not given, and an empty path means that output is not wanted.
// When both paths are set, the script wins and no report is written.
struct SimOptions {
    SimPlan plan;
    int jobs = 0;
    fs::path report;
    fs::path script;
};

// The whole text must be used up, so "12x" and an empty text fail, as do leading spaces and a plus
// sign. `out` may already have been written on failure: "12x" leaves 12 in it.
template <class T>
bool Number(const std::string& text, T& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// An empty text gives no parts, and a trailing comma adds none, but "random,,greedy" gives three
// parts with an empty one in the middle.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::istringstream in(text);
    for (std::string part; std::getline(in, part, ',');)
        parts.push_back(part);
    return parts;
}

// Defaults go in first and options overwrite them in order, so a repeated option keeps its last
// value; only --set piles up. On false, `error` holds the message and `o` may be half filled.
bool Parse(const std::vector<std::string>& args, SimOptions& o, std::string& error) {
    SimPlan& plan = o.plan;
    plan.bots.assign(std::begin(Bot::ALL), std::end(Bot::ALL));
    plan.modes = {Gamemode::Classic};
    plan.rules.cooldowns = CHART_COOLDOWNS;
    std::vector<std::string> sets;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The one option without a value, so it is handled before the test that a value follows.
        if (a == "--continue") {
            plan.rules.takeContinue = true;
            continue;
        }
        if (a.rfind("--", 0) != 0) {
            error = "sim takes options only, not '" + a + "'";
            return false;
        }
        if (i + 1 >= args.size()) {
            error = a + " needs a value";
            return false;
        }
        // Steps past the value, whatever it looks like: in "--seed --jobs" the second word is read
        // as the seed and refused.
        const std::string& v = args[++i];
        // Returns false, so that a branch can set the message and leave Parse in one statement.
        auto bad = [&](const std::string& what) {
            error = a + " takes " + what + ", not '" + v + "'";
            return false;
        };
        if (a == "--runs") {
            if (!Number(v, plan.runs) || plan.runs < 1 || plan.runs > MAX_RUNS)
                return bad("a number of runs from 1 to " + std::to_string(MAX_RUNS));
        } else if (a == "--seed") {
            if (!Number(v, plan.firstSeed))
                return bad("a whole number");
        } else if (a == "--jobs") {
            if (!Number(v, o.jobs) || o.jobs < 1 || o.jobs > MAX_JOBS)
                return bad("a number of threads from 1 to " + std::to_string(MAX_JOBS));
        } else if (a == "--bots") {
            // The defaults are all the bots, so they are cleared before the named ones go in.
            plan.bots.clear();
            for (const std::string& name : Split(v)) {
                BotKind kind;
                if (!Bot::Parse(name, kind))
                    return bad("bots among random, greedy and lookahead");
                // A bot named twice is kept once, in its first place, so its runs are not played
                // double.
                if (std::find(plan.bots.begin(), plan.bots.end(), kind) == plan.bots.end())
                    plan.bots.push_back(kind);
            }
            // Reached with an empty list when the value is an empty text; an empty name between
            // commas has already been refused above.
            if (plan.bots.empty())
                return bad("at least one bot");
        } else if (a == "--mode") {
            if (v == "classic")
                plan.modes = {Gamemode::Classic};
            else if (v == "time")
                plan.modes = {Gamemode::Time};
            else if (v == "both")
                plan.modes = {Gamemode::Classic, Gamemode::Time};
            else
                return bad("classic, time or both");
        } else if (a == "--rate") {
            float rate = 0;
            // Written as a negated range because from_chars accepts "nan", and a NaN fails both
            // comparisons; testing for too small or too large would let it through.
            if (!Number(v, rate) || !(rate >= 0.1f && rate <= 10))
                return bad("shots per second from 0.1 to 10");
            plan.rules.shotsPerSecond = rate;
        } else if (a == "--boosters") {
            if (v != "on" && v != "off")
                return bad("on or off");
            plan.rules.boosters = v == "on";
        } else if (a == "--diamonds") {
            if (!Number(v, plan.rules.diamonds) || plan.rules.diamonds < 0)
                return bad("a balance of 0 or more");
        } else if (a == "--max-minutes") {
            // The negated lower bound refuses NaN here too, which the upper bound alone would not.
            if (!Number(v, plan.rules.maxMinutes) || !(plan.rules.maxMinutes >= 1) ||
                plan.rules.maxMinutes > 24 * 60)
                return bad("minutes from 1 to 1440");
        } else if (a == "--set") {
            sets.push_back(v);
        } else if (a == "--report") {
            o.report = v;
        } else if (a == "--script") {
            o.script = v;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // Done after the loop, so that the --set options are seen together wherever they stood on the
    // command line.
    return SimRemote::Sweep(sets, plan.groups, error);
}

// The cores this process may run on (taskset narrows them), one thread each.
int Cores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of one thread.
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// Uses a stream of its own, so the fixed format and precision do not stick to the caller's stream.
std::string Fixed(double v, int digits) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(digits) << v;
    return text.str();
}

// One line a bot: the figures a tuner looks at first.
void PrintSummaries(const SimPlan& plan, const std::vector<SimSummary>& summaries,
                    std::ostream& out) {
    // No group has this index, so the first summary prints a heading. A heading comes with each
    // change of group or mode, so summaries of one group and mode have to stand together or it
    // would be repeated.
    size_t lastGroup = SIZE_MAX;
    Gamemode lastMode{};
    for (const SimSummary& s : summaries) {
        if (s.group != lastGroup || s.mode != lastMode) {
            out << "\n"
                << GamemodeName(s.mode) << ", " << plan.groups[s.group].Label() << ":\n"
                << "  bot        median score  mean score  shots  minutes  diamonds +/-   "
                   "boosters  ad breaks/h  interstitials/h\n";
            lastGroup = s.group;
            lastMode = s.mode;
        }
        // Built apart from `out`, which keeps the alignment switches from leaking into it. The
        // widths follow the heading above and must change with it.
        std::ostringstream line;
        line << "  " << std::left << std::setw(10) << Bot::Name(s.bot) << std::right
             << std::setw(13) << Fixed(SimSummary::Quantile(s.score, 0.5), 0) << std::setw(12)
             << Fixed(s.Mean(s.score), 1) << std::setw(7) << Fixed(s.Mean(s.shots), 0)
             << std::setw(9) << Fixed(s.Mean(s.minutes), 1) << std::setw(8)
             << Fixed(s.Mean(s.earned), 1) << " / " << std::left << std::setw(6)
             << Fixed(s.spent, 1) << std::right << std::setw(8) << Fixed(s.hammers + s.spanners, 2)
             << std::setw(13) << Fixed(s.adBreaksPerHour, 1) << std::setw(17)
             << Fixed(s.interstitialsPerHour, 1);
        out << line.str() << "\n";
    }
}

// Plays run 0 and writes it with a comment line on top, then prints the commands that replay it.
// The remote values are taken from the first group, so run 0 has to belong to that group.
int WriteScript(const SimOptions& o, std::ostream& out, std::ostream& err) {
    const SimPlan& plan = o.plan;
    std::string script;
    const RunRecord r = SimRunner::PlayOne(plan, 0, &script);
    const SimRemote& remote = plan.groups.front();
    std::ostringstream head;
    head << "# " << Bot::Name(r.bot) << " bot, " << GamemodeName(r.mode) << ", seed " << r.seed
         << ", " << remote.Label() << ": score " << r.score << " in " << r.tally.shots
         << " shots\n";
    std::ofstream file(o.script, std::ios::binary);
    file << head.str() << script;
    // Flushing brings out a failed write before success is reported; a file that could not be
    // opened fails here as well.
    if (!file.flush()) {
        err << "blendrix sim: cannot write " << o.script.string() << "\n";
        return 1;
    }
    fs::path remoteFile;
    // Without changed remote values the path stays empty, and the printed command leaves out
    // --remote-config.
    if (!remote.set.empty()) {
        remoteFile = o.script;
        // Appends to the name itself, so run.txt becomes run.txt.remote.json; the / operator would
        // make a path below it instead.
        remoteFile += ".remote.json";
        std::ofstream(remoteFile, std::ios::binary) << remote.ReplayDocument() << "\n";
    }
    out << head.str() << "replay it in the game, in a data folder past the first-launch guide"
        << (r.mode == Gamemode::Time ? " and in Time mode" : "") << ":\n"
        << "  blendrix prefs set finishTutorial 1 --data-dir DIR\n";
    // The replay needs the mode the run was played in, so a Time run gets one more preference to
    // set.
    if (r.mode == Gamemode::Time)
        out << "  blendrix prefs set mode 1 --data-dir DIR\n";
    out << "  blendrix --headless --data-dir DIR --seed " << r.seed << " --script "
        << o.script.string();
    if (!remoteFile.empty())
        out << " --remote-config " << remoteFile.string();
    out << "\n";
    return 0;
}

}  // namespace

std::string SimUsageText() {
    return "usage: blendrix sim [options]\n"
           "Bots play runs on the board model with the game's rules, queue and timing.\n"
           "  --runs N           seeds a bot plays (default 1000), from --seed S (default 1)\n"
           "  --bots B,...       random, greedy, lookahead (default all three)\n"
           "  --mode M           classic (default), time or both\n"
           "  --rate R           shots a second at most, the player's pace (default 1)\n"
           "  --boosters on|off  whether the bots use hammers and spanners (default on)\n"
           "  --continue         take the second chance after the first loss\n"
           "  --diamonds N       the balance each run starts with (default 150)\n"
           "  --max-minutes M    stop a run after M minutes of play (default 60)\n"
           "  --set KEY=V1,...   remote values, each checked against the game's ranges;\n"
           "                     several values run the same seeds under each\n"
           "  --jobs N           threads (default: one a core it may run on)\n"
           "  --report DIR       write runs.csv, summary.csv, adbreaks.csv, the charts and\n"
           "                     index.html into DIR (charts by gnuplot)\n"
           "  --script FILE      write the first run as headless driver commands that\n"
           "                     replay it in the game, and say how to run them\n";
}

int RunSimCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Looked for before any parsing, so --help works even beside options that would be refused.
    if (std::find(args.begin(), args.end(), "--help") != args.end()) {
        out << SimUsageText();
        return 0;
    }
    SimOptions o;
    std::string error;
    if (!Parse(args, o, error)) {
        err << "blendrix sim: " << error << "\n" << SimUsageText();
        return 2;
    }
    if (!o.script.empty())
        return WriteScript(o, out, err);
    // Cores respects the process's affinity, so a run confined to 4 cores gets 4 threads unless
    // --jobs says otherwise.
    if (o.jobs == 0)
        o.jobs = std::clamp(Cores(), 1, MAX_JOBS);
    // The steady clock does not jump when the system time is set, so the measured span cannot turn
    // negative.
    const auto started = std::chrono::steady_clock::now();
    const std::vector<RunRecord> records = SimRunner::Run(o.plan, o.jobs);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Wider than int: ten million runs of 300 shots make 3 billion, past what 32 bits hold with a
    // sign.
    long long shots = 0;
    for (const RunRecord& r : records)
        shots += r.tally.shots;
    const std::vector<SimSummary> summaries = SimSummary::Of(o.plan, records);
    // The last figure is the speed of one thread: 60000 shots in 2 s on 4 threads give 7500. The
    // tiny lower limit on the seconds avoids dividing by zero.
    out << records.size() << " runs (" << shots << " shots) in " << Fixed(seconds, 1) << " s on "
        << o.jobs << (o.jobs == 1 ? " thread" : " threads") << ": "
        << Fixed(shots / std::max(seconds, 1e-9) / o.jobs, 0) << " shots a second a thread\n";
    // Printed before the report is written, so the figures are there even when the report fails.
    PrintSummaries(o.plan, summaries, out);
    if (o.report.empty())
        return 0;
    return SimReport::Write(o.report, o.plan, records, summaries, out, err) ? 0 : 1;
}

}  // namespace blendrix
