/*
 * Turns a plan, its run records and their summaries into a report folder: CSV tables, gnuplot data
 * with one script, the charts drawn from it, and an HTML page. ChartScript writes the data files
 * while it builds the script text, so gnuplot starts only after every mode's part is written and
 * the script is closed. The page comes last because it says whether the charts were drawn. Boxes,
 * labels and colours are tied to positions in `plan.bots` and `plan.groups`, and figures are
 * looked up with Find by group, mode and bot. Text is escaped for the place it lands in: CSV,
 * gnuplot or HTML.
 */
#include "sim/SimReport.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iomanip>
#include <ostream>
#include <sstream>
#include <string_view>

#include "board/BoosterRules.h"
#include "framework/HtmlText.h"

// Passed to posix_spawnp so that gnuplot inherits this process's environment. POSIX leaves it to
// the program to declare this variable.
extern char** environ;

namespace blendrix {

namespace fs = std::filesystem;

namespace {

// A colour a bot, and shades of one a group of remote values.
const char* const BOT_COLOURS[] = {"#8a93a8", "#f08c2e", "#2e86de"};
const char* const GROUP_COLOURS[] = {"#2e86de", "#f08c2e", "#3fb36b", "#d6455d",
                                     "#8e6bd9", "#c9a227", "#3fb3b3", "#7a7f8c"};

// Fixed notation keeps exponents out of the tables and the script, whatever the size of the
// number.
std::string Num(double v, int digits = 2) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(digits) << v;
    return text.str();
}

// The bots' pace as a sentence says it: "1 shot a second", "0.7 shots a second".
std::string Pace(float shotsPerSecond) {
    std::ostringstream text;
    // Default formatting, unlike Num's fixed digits, writes 1 and 0.7 without trailing zeros. Only
    // a pace of exactly 1 takes the singular.
    text << shotsPerSecond << (shotsPerSecond == 1 ? " shot" : " shots") << " a second";
    return text.str();
}

// Quotes the field whatever it holds, since a group's label such as `A=1, B=2` has a comma that
// would split the column. A quote inside is doubled, as CSV readers expect.
std::string Csv(const std::string& text) {
    std::string s = "\"";
    for (char c : text)
        s += c == '"' ? std::string("\"\"") : std::string(1, c);
    return s + "\"";
}

// Text inside a gnuplot string in double quotes: nothing in it ends the string or runs
// (gnuplot runs what stands between backquotes even there).
std::string Gp(const std::string& text) {
    std::string s;
    for (char c : text) {
        // The backslash is escaped as well, or one at the end of the text would swallow the
        // closing quote.
        if (c == '"' || c == '\\' || c == '`')
            s += '\\';
        s += c;
    }
    return s;
}

// Text a chart shows, as Gp, with the enhanced text's marks (sub- and superscripts,
// braces, overprints) shown as they are and control characters as spaces.
std::string GpText(const std::string& text) {
    std::string s;
    for (char c : text) {
        // Without the cast, the bytes of UTF-8 letters could be negative where char is signed,
        // pass the test for control characters and turn into spaces.
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            s += ' ';
        } else if (c == '\\') {
            // Four backslashes reach the script. Gnuplot's double-quoted string halves them to
            // two, and the enhanced text reads those two as one plain backslash.
            s += "\\\\\\\\";
        } else if (std::string_view("^_@&~{}").find(c) != std::string_view::npos) {
            // Two backslashes reach the script for a mark: the string leaves one, and that one
            // makes the enhanced text show the mark itself. `a_b` is written as `a\\_b`.
            s += "\\\\";
            s += c;
        } else {
            s += Gp(std::string(1, c));
        }
    }
    return s;
}

// A data file as the chart script names it: gnuplot runs in the report's folder, so no
// path the user gave ever stands in the script.
std::string InData(const fs::path& file) {
    return (fs::path("data") / file.filename()).string();
}

// The short name used in file names and CSV cells; readers see GamemodeName instead. The chart
// script, the page and ChartFiles all build picture names from it, so they stay in step.
std::string ModeName(Gamemode mode) {
    return mode == Gamemode::Classic ? "classic" : "time";
}

// The kind's numeric value picks its entry in BOT_COLOURS, so reordering the enum changes the
// bots' colours in the charts.
int BotIndex(BotKind kind) {
    return static_cast<int>(kind);
}

const SimSummary* Find(const std::vector<SimSummary>& all, size_t group, Gamemode mode,
                       BotKind bot) {
    for (const SimSummary& s : all) {
        if (s.group == group && s.mode == mode && s.bot == bot)
            return &s;
    }
    return nullptr;
}

// --- the numbers ---

bool WriteRuns(const fs::path& file, const SimPlan& plan, const std::vector<RunRecord>& records) {
    std::ofstream csv(file, std::ios::binary);
    // The header and the row below list the columns in the same order by hand: a column added to
    // one needs its place in the other.
    csv << "group,values,mode,bot,seed,score,shots,seconds,highest,rainbows,merges,chains,"
           "longest_chain,diamonds_won,compliment_diamonds,diamonds_earned,diamonds_spent,"
           "hammers,spanners,free_hammers,free_spanners,compliments,continue_offered,continued,"
           "capped,ad_breaks,interstitials\n";
    for (const RunRecord& r : records) {
        const RunTally& t = r.tally;
        // The record's group is used as an index into `plan.groups`, so the records must come from
        // this plan.
        csv << r.group << ',' << Csv(plan.groups[r.group].Label()) << ',' << ModeName(r.mode) << ','
            << Bot::Name(r.bot) << ',' << r.seed << ',' << r.score << ',' << t.shots << ','
            << Num(r.seconds, 2) << ',' << t.highest << ',' << t.rainbows << ',' << t.merges << ','
            << t.chains << ',' << t.longestChain << ',' << t.diamondsWon << ','
            << r.complimentDiamonds << ',' << r.DiamondsEarned() << ',' << t.diamondsSpent << ','
            << t.hammers << ',' << t.spanners << ',' << t.freeHammers << ',' << t.freeSpanners
            << ',' << r.compliments << ',' << (r.continueOffered ? 1 : 0) << ','
            << (r.continued ? 1 : 0) << ',' << (r.capped ? 1 : 0) << ',' << r.adBreaks << ','
            << r.interstitials << '\n';
    }
    // The flush pushes the buffered rows out while the result can still be returned. A full disk
    // or a file that never opened leaves the stream failed, and the caller gets false.
    return static_cast<bool>(csv.flush());
}

bool WriteSummary(const fs::path& file, const SimPlan& plan,
                  const std::vector<SimSummary>& summaries) {
    std::ofstream csv(file, std::ios::binary);
    // As in WriteRuns, the order here has to match the values written below, where the quantiles
    // and means are worked out from the summary's per-run lists.
    csv << "group,values,mode,bot,runs,score_median,score_mean,score_p10,score_p90,shots_mean,"
           "minutes_mean,diamonds_earned_mean,diamonds_spent_mean,hammers_mean,spanners_mean,"
           "rainbows_mean,compliments_mean,longest_chain_mean,continue_offered_share,capped_share,"
           "hours,ad_breaks_per_hour,interstitials_per_hour\n";
    for (const SimSummary& s : summaries) {
        // Quantiles are written without decimals, but small averages and shares get up to four:
        // one offer of a second chance in 80 runs still shows as 0.0125 rather than 0.01.
        csv << s.group << ',' << Csv(plan.groups[s.group].Label()) << ',' << ModeName(s.mode) << ','
            << Bot::Name(s.bot) << ',' << s.runs << ','
            << Num(SimSummary::Quantile(s.score, 0.5), 0) << ',' << Num(s.Mean(s.score)) << ','
            << Num(SimSummary::Quantile(s.score, 0.1), 0) << ','
            << Num(SimSummary::Quantile(s.score, 0.9), 0) << ',' << Num(s.Mean(s.shots)) << ','
            << Num(s.Mean(s.minutes), 3) << ',' << Num(s.Mean(s.earned), 3) << ','
            << Num(s.spent, 3) << ',' << Num(s.hammers, 3) << ',' << Num(s.spanners, 3) << ','
            << Num(s.rainbows, 4) << ',' << Num(s.compliments, 4) << ',' << Num(s.longestChain, 3)
            << ',' << Num(s.continueOffered, 4) << ',' << Num(s.capped, 4) << ',' << Num(s.hours, 3)
            << ',' << Num(s.adBreaksPerHour, 3) << ',' << Num(s.interstitialsPerHour, 3) << '\n';
    }
    return static_cast<bool>(csv.flush());
}

// Interstitials an hour with the `k`-th chart cooldown: the screens' own, and the breaks.
double InterstitialsAt(const SimSummary& s, size_t k) {
    // Takes the breaks at the remote cooldown out of the total and puts the k-th cooldown's in.
    // With 20 interstitials an hour, 12 of them breaks, and 5 breaks at cooldown k, the result is
    // 20 - 12 + 5 = 13. `k` must be within `adBreaksPerHourAt`.
    return s.interstitialsPerHour - s.adBreaksPerHour + s.adBreaksPerHourAt[k];
}

bool WriteAdBreaks(const fs::path& file, const SimPlan& plan,
                   const std::vector<SimSummary>& summaries) {
    std::ofstream csv(file, std::ios::binary);
    csv << "group,values,mode,bot,cooldown,ad_breaks_per_hour,interstitials_per_hour\n";
    for (const SimSummary& s : summaries) {
        // Both lists are walked by the same index, so they must be in the same order. The second
        // bound stops early for a summary with fewer values than the plan has cooldowns.
        for (size_t k = 0; k < plan.rules.cooldowns.size() && k < s.adBreaksPerHourAt.size(); ++k) {
            csv << s.group << ',' << Csv(plan.groups[s.group].Label()) << ',' << ModeName(s.mode)
                << ',' << Bot::Name(s.bot) << ',' << Num(plan.rules.cooldowns[k], 0) << ','
                << Num(s.adBreaksPerHourAt[k], 3) << ',' << Num(InterstitialsAt(s, k), 3) << '\n';
        }
    }
    return static_cast<bool>(csv.flush());
}

// --- the charts ---

// Where a bot's box stands on the x axis, with the groups side by side.
double BoxX(const SimPlan& plan, size_t bot, size_t group) {
    // Each bot gets one slot a group plus an empty one that sets it apart from the next bot. With
    // three groups, the second bot's first box stands at 1 * 4 + 0 + 1 = 5; with one group the
    // bots stand at 1, 3, 5.
    return double(bot * (plan.groups.size() + 1) + group + 1);
}

std::string BotTics(const SimPlan& plan) {
    std::string tics;
    for (size_t b = 0; b < plan.bots.size(); ++b) {
        // The middle of the bot's boxes. With two groups the second bot's boxes are at 4 and 5, so
        // its name goes at 4 + 0.5 = 4.5; the result is a whole or a half, so one decimal is
        // enough.
        const double x = BoxX(plan, b, 0) + (double(plan.groups.size()) - 1) / 2;
        tics += std::string(tics.empty() ? "" : ", ") + "\"" + GpText(Bot::Name(plan.bots[b])) +
                "\" " + Num(x, 1);
    }
    return "set xtics (" + tics + ")\n";
}

// With groups of values, the group's number under each box and the bot's name under its
// boxes; the chart's title says what the numbers stand for.
std::string GroupTics(const SimPlan& plan) {
    // A single group needs no numbers under the boxes, so the bots' names serve as the ticks
    // themselves.
    if (plan.groups.size() < 2)
        return BotTics(plan);
    std::string tics, names;
    for (size_t b = 0; b < plan.bots.size(); ++b) {
        for (size_t g = 0; g < plan.groups.size(); ++g) {
            // Numbers start at 1, as in the page's settings list and table, while the group index
            // starts at 0.
            tics += std::string(tics.empty() ? "" : ", ") + "\"(" + std::to_string(g + 1) + ")\" " +
                    Num(BoxX(plan, b, g), 1);
        }
        const double middle = BoxX(plan, b, 0) + (double(plan.groups.size()) - 1) / 2;
        // Label numbers from 10 stay clear of label 1, the score chart's corner text, and of those
        // from 100 that mark cooldowns. The x is on the axis and the y is a fraction of the plot's
        // height, below the axis, which needs the wider bottom margin the caller sets.
        names += "set label " + std::to_string(10 + b) + " \"" + GpText(Bot::Name(plan.bots[b])) +
                 "\" at first " + Num(middle, 1) + ", graph -0.09 center\n";
    }
    return "set xtics (" + tics + ")\n" + names;
}

// Labels last in gnuplot until they are unset, so the bots' names would show up in the next chart.
// This has to cover the same numbers that GroupTics used, and gives nothing for a single group.
std::string UnsetGroupTics(const SimPlan& plan) {
    std::string s;
    for (size_t b = 0; plan.groups.size() > 1 && b < plan.bots.size(); ++b)
        s += "unset label " + std::to_string(10 + b) + "\n";
    return s;
}

std::string Colour(const SimPlan& plan, size_t bot, size_t group) {
    // Several groups are told apart by colour, starting over after the eighth. A single group
    // colours by the bot's kind rather than its position, so a bot keeps its colour when others
    // are left out of the plan.
    if (plan.groups.size() > 1)
        return GROUP_COLOURS[group % std::size(GROUP_COLOURS)];
    return BOT_COLOURS[BotIndex(plan.bots[bot]) % std::size(BOT_COLOURS)];
}

// One box a bot and group: 10th, 25th, 50th, 75th and 90th percentile, and the mean.
void WriteBoxes(const fs::path& file, const SimPlan& plan, const std::vector<SimSummary>& all,
                Gamemode mode, size_t group, const std::vector<double> SimSummary::*values,
                double scale = 1) {
    std::ofstream dat(file, std::ios::binary);
    for (size_t b = 0; b < plan.bots.size(); ++b) {
        const SimSummary* s = Find(all, group, mode, plan.bots[b]);
        // A missing bot leaves no row. The others keep their places because each row carries its
        // own x.
        if (s == nullptr)
            continue;
        // The member pointer chooses which per-run list is drawn, so one function serves scores,
        // shots and minutes.
        const std::vector<double>& v = s->*values;
        dat << BoxX(plan, b, group);
        // The columns come out as x, then the 10th, 25th, 50th, 75th and 90th percentile in 2 to
        // 6, and the mean in 7. BoxPlot refers to them by these numbers, so the order must not
        // change alone.
        for (double q : {0.1, 0.25, 0.5, 0.75, 0.9})
            dat << '\t' << SimSummary::Quantile(v, q) * scale;
        dat << '\t' << s->Mean(v) * scale << '\n';
    }
}

// The plot command of a box chart drawn from one data file a group; `format` writes the
// medians' values (a printf format).
std::string BoxPlot(const SimPlan& plan, const std::vector<fs::path>& files,
                    const std::string& format) {
    const bool groups = plan.groups.size() > 1;
    std::string plot = "plot ";
    for (size_t g = 0; g < files.size(); ++g) {
        const std::string f = "\"" + Gp(InData(files[g])) + "\"";
        const std::string title =
            groups ? "title \"" + GpText(plan.groups[g].Label()) + "\"" : "notitle";
        const std::string colour = groups ? GROUP_COLOURS[g % std::size(GROUP_COLOURS)] : "";
        if (groups) {
            // Candlesticks take x, box bottom, whisker bottom, whisker top and box top in that
            // order, hence 1:3:2:6:5 for the 25th, 10th, 90th and 75th percentile.
            plot += f + " using 1:3:2:6:5 with candlesticks whiskerbars 0.6 lw 1.5 lc rgb \"" +
                    colour + "\" fs solid 0.35 border " + title + ", ";
        } else {
            // Column 0 is gnuplot's row number from 0, so the added 1 picks line types 1, 2, 3,
            // the ones BotColourLines sets.
            plot += f + " using 1:3:2:6:5:(column(0)+1) with candlesticks whiskerbars 0.6 " +
                    "lw 1.5 lc variable fs solid 0.35 border notitle, ";
        }
        // A second candlestick with all four heights at the median shrinks to a flat line, which
        // draws the median across the box.
        plot += f + " using 1:4:4:4:4 with candlesticks lw 2.5 lc rgb \"#20242e\" notitle, ";
        // Only the last file's points carry the title, so the key explains the mean once instead
        // of once a group.
        plot += f + " using 1:7 with points pt 7 ps 0.9 lc rgb \"#20242e\" " +
                std::string(g + 1 == files.size() ? "title \"mean\"" : "notitle") + ", ";
        // The median's value: beside a lone box, over the whisker where groups stand close.
        const std::string value = "(sprintf(\"" + Gp(format) + "\", $4))";
        // The value printed is the median from column 4 in both cases; only its place differs.
        // With groups it is anchored at column 6, the top whisker, and a lone box has it 0.34 to
        // the right of its centre.
        plot += groups ? f + " using 1:6:" + value +
                             " with labels center offset 0,0.8 font \",9\" tc rgb \"#20242e\" "
                             "notitle, "
                       : f + " using ($1+0.34):4:" + value +
                             " with labels left font \",10\" tc rgb \"#20242e\" notitle, ";
    }
    // Each part above ends in a comma and a space, and gnuplot would look for another plot after
    // the last one. `files` must not be empty, or this would cut into the command word.
    plot.erase(plot.size() - 2);
    return plot + "\n";
}

std::string BotColourLines(const SimPlan& plan) {
    // Box charts of one group colour their boxes by bot: line types 1.. in bot order.
    std::string s;
    // Set once at the top of the script, since line types last through all the charts. Box charts
    // with several groups name their colours outright and don't use these.
    for (size_t b = 0; b < plan.bots.size(); ++b)
        s += "set linetype " + std::to_string(b + 1) + " lc rgb \"" + Colour(plan, b, 0) + "\"\n";
    return s;
}

// What one group of remote values charges, in diamonds.
struct Prices {
    int hammer, spanner, skin;
};

// The group's discount goes into both booster prices, while the skin's price is taken as it was
// set. The charts present the two booster prices as those of the first hammer and the first
// spanner.
Prices PricesOf(const SimRemote& remote) {
    const float d = remote.fields.boosterDiscountPercent;
    return {BoosterRules::Price(BoosterKind::Hammer, 0, d),
            BoosterRules::Price(BoosterKind::Spanner, 0, d), remote.skinPrice};
}

// The bots' margin over the random one, by median score, for a chart's corner.
std::string MarginText(const SimPlan& plan, const std::vector<SimSummary>& all, Gamemode mode) {
    std::string text;
    // Only the first group is compared in the chart's corner; the page's table from Margins covers
    // every group.
    for (size_t g = 0; g < plan.groups.size() && g < 1; ++g) {
        const SimSummary* random = Find(all, g, mode, BotKind::Random);
        if (random == nullptr)
            return "";
        // The divisor is at least 1, so a random median of 0 doesn't divide by zero. Medians of
        // 1500 and 500 give 1500 / 500, shown as 3.0 times.
        const double base = std::max(SimSummary::Quantile(random->score, 0.5), 1.0);
        for (BotKind bot : plan.bots) {
            const SimSummary* s = Find(all, g, mode, bot);
            if (s == nullptr || bot == BotKind::Random)
                continue;
            text += std::string(text.empty() ? "median against the random bot's: " : ", ") +
                    Bot::Name(bot) + " " + Num(SimSummary::Quantile(s->score, 0.5) / base, 1) +
                    " times";
        }
    }
    return text;
}

// Groups whose curves would be the same for every bot are drawn once: each entry is the
// group drawn and the groups it stands for.
std::vector<std::vector<size_t>> DistinctGroups(
    const SimPlan& plan, const std::vector<SimSummary>& all, Gamemode mode,
    const std::function<bool(const SimSummary&, const SimSummary&)>& same) {
    // Each group is compared with the first member of every entry so far and joins the first
    // match, or else starts its own. If groups 0 and 2 are alike and 1 differs, the result is {0,
    // 2}, {1}. The front is the entry's lowest index, and its data is what gets drawn.
    std::vector<std::vector<size_t>> drawn;
    for (size_t g = 0; g < plan.groups.size(); ++g) {
        auto alike = [&](size_t other) {
            for (BotKind bot : plan.bots) {
                const SimSummary* a = Find(all, g, mode, bot);
                const SimSummary* b = Find(all, other, mode, bot);
                // A bot missing from both groups counts as alike, missing from one as different.
                // The null test comes before `same`, which gets references and needs both
                // summaries.
                if ((a == nullptr) != (b == nullptr) || (a != nullptr && !same(*a, *b)))
                    return false;
            }
            return true;
        };
        auto it = std::find_if(drawn.begin(), drawn.end(),
                               [&](const std::vector<size_t>& d) { return alike(d.front()); });
        if (it == drawn.end())
            drawn.push_back({g});
        else
            it->push_back(g);
    }
    return drawn;
}

// What the groups a curve stands for share: the values set alike in all of them.
std::string SharedLabel(const SimPlan& plan, const std::vector<size_t>& members) {
    // A copy of the first member whose `set` list is then thinned out. Its fields keep their
    // values, which does no harm here because Label reads only the list. Members with A=1, B=3 and
    // A=1, B=4 are labelled A=1.
    SimRemote shared = plan.groups[members.front()];
    std::erase_if(shared.set, [&](const std::pair<std::string, double>& entry) {
        for (size_t g : members) {
            const auto& set = plan.groups[g].set;
            if (std::find(set.begin(), set.end(), entry) == set.end())
                return true;
        }
        return false;
    });
    // When nothing is shared the thinned list is empty, and Label would call it built-in values,
    // which is untrue of groups that did set something. An empty text is returned then, unless the
    // first member had nothing set to begin with.
    return shared.set.empty() && !plan.groups[members.front()].set.empty() ? "" : shared.Label();
}

// Writes one mode's data files and returns the commands that draw its four charts. Gnuplot
// settings carry over from chart to chart and from mode to mode, so each section undoes the
// ranges, scales, labels and margins it changed.
std::string ChartScript(const fs::path& dir, const SimPlan& plan,
                        const std::vector<SimSummary>& all, Gamemode mode) {
    const std::string m = ModeName(mode);
    const fs::path data = dir / "data";
    std::ostringstream gp;
    const std::string runs = std::to_string(plan.runs) + " runs a bot";
    // One slot past the last box: with three bots and two groups that box is at 2 * 3 + 1 + 1 = 8
    // and the axis ends at 9. Both lists must have an entry, as size() - 1 wraps around on an
    // empty one.
    const double right = BoxX(plan, plan.bots.size() - 1, plan.groups.size() - 1) + 1;
    const std::string boxRange = "set xrange [0:" + Num(right, 1) + "]\n";

    // Scores.
    std::vector<fs::path> scoreFiles, shotFiles, minuteFiles;
    // One file a group, in group order, because BoxPlot gives every file its own colour and title
    // by its position in the list.
    for (size_t g = 0; g < plan.groups.size(); ++g) {
        scoreFiles.push_back(data / ("scores-" + m + "-" + std::to_string(g) + ".dat"));
        shotFiles.push_back(data / ("shots-" + m + "-" + std::to_string(g) + ".dat"));
        minuteFiles.push_back(data / ("minutes-" + m + "-" + std::to_string(g) + ".dat"));
        WriteBoxes(scoreFiles.back(), plan, all, mode, g, &SimSummary::score);
        WriteBoxes(shotFiles.back(), plan, all, mode, g, &SimSummary::shots);
        WriteBoxes(minuteFiles.back(), plan, all, mode, g, &SimSummary::minutes);
    }
    // The log scale and the free y range belong to this chart only and are taken back at its end.
    // The length charts that follow start their y axis at 0.
    gp << "set output \"" << Gp("scores-" + m + ".png") << "\"\n"
       << "set title \"Score per run, " << GamemodeName(mode) << " (" << runs
       << "; box: the middle half of the runs, whiskers: 10th to 90th percentile)\"\n"
       << "set ylabel \"score (log scale)\"\nset logscale y\nset yrange [*:*]\n"
       << "set key bottom right\n"
       << "set label 1 \"" << GpText(MarginText(plan, all, mode))
       << "\" at graph 0.02, graph 0.95 left\n"
       << boxRange << BotTics(plan) << BoxPlot(plan, scoreFiles, "%.0f")
       << "unset label 1\nunset logscale y\nunset yrange\nset key top left\n";

    // Run length: shots and minutes side by side.
    gp << "set output \"" << Gp("length-" + m + ".png") << "\"\n"
       << "set multiplot layout 1,2 title \"Run length, " << GamemodeName(mode) << " (" << runs
       << ")\"\n"
       << "set title \"shots per run\"\nset ylabel \"shots\"\nset yrange [0:*]\n"
       << BoxPlot(plan, shotFiles, "%.0f") << "set title \"minutes per run (at most "
       << Pace(plan.rules.shotsPerSecond) << ")\"\nset ylabel \"minutes\"\n"
       << BoxPlot(plan, minuteFiles, "%.1f") << "unset multiplot\nunset yrange\n";

    // Diamonds: how many a run earns, and how many runs a price takes.
    const fs::path hist = data / ("diamonds-" + m + ".dat");
    const fs::path needs = data / ("prices-" + m + ".dat");
    // The right end of the earnings axis before half a diamond is added. Starting at 1 keeps the
    // range from collapsing when no run earned anything.
    double top = 1;
    // The lists are compared run by run, so groups are merged only if each run earned the same in
    // both, not merely the same on average.
    const std::vector<std::vector<size_t>> earning = DistinctGroups(
        plan, all, mode,
        [](const SimSummary& a, const SimSummary& b) { return a.earned == b.earned; });
    {
        // The enclosing braces close both streams at the end of the block, which puts the rows on
        // disk before gnuplot is started.
        std::ofstream dat(hist, std::ios::binary);
        for (const std::vector<size_t>& members : earning) {
            const size_t g = members.front();
            for (size_t b = 0; b < plan.bots.size(); ++b) {
                const SimSummary* s = Find(all, g, mode, plan.bots[b]);
                // Stopping at the 99th percentile keeps a rare rich run from stretching the axis
                // and flattening the rest of the curve.
                const int most = s ? static_cast<int>(SimSummary::Quantile(s->earned, 0.99)) : 0;
                top = std::max(top, double(most) + 1);
                for (int v = 0; s != nullptr && v <= most; ++v) {
                    // Exact comparison of doubles works because earnings are whole diamonds. The
                    // share is taken of all the runs, including those past the cut: 30 runs of 200
                    // that earned `v` give 15 percent.
                    const auto n = std::count(s->earned.begin(), s->earned.end(), double(v));
                    dat << v << '\t' << 100.0 * n / std::max<size_t>(s->runs, 1) << '\n';
                }
                // Two blank lines end a data block, which the plot command picks by `index`. The
                // plot loop further down counts the blocks in this same order, entries outside and
                // bots inside.
                dat << "\n\n";
            }
        }
        std::ofstream bars(needs, std::ios::binary);
        // All groups are written here, not just the distinct ones, since two groups with the same
        // earnings can still have different prices.
        for (size_t g = 0; g < plan.groups.size(); ++g) {
            const Prices p = PricesOf(plan.groups[g]);
            for (size_t b = 0; b < plan.bots.size(); ++b) {
                const SimSummary* s = Find(all, g, mode, plan.bots[b]);
                // The floor avoids a division by zero for a bot that earns nothing. At a mean of
                // 2.5 diamonds, a price of 30 takes 30 / 2.5 = 12 runs; with no earnings it would
                // show as 30000.
                const double perRun = s ? std::max(s->Mean(s->earned), 1e-3) : 1e-3;
                const double x = BoxX(plan, b, g);
                bars << x << '\t' << p.hammer / perRun << '\t' << p.spanner / perRun << '\t'
                     << std::max(p.skin, 0) / perRun << '\n';
            }
        }
    }
    // Shown in the chart's key through `forOne`, which leaves the prices out when there are
    // several groups.
    const Prices first = PricesOf(plan.groups.front());
    // The prices in the key when one group's are all there are; else in the title.
    auto forOne = [&](int price) {
        return plan.groups.size() > 1 ? std::string() : " (" + std::to_string(price) + ")";
    };
    // With groups: their prices, the groups of the same prices together, as the page
    // numbers the groups.
    std::string priceTitle = plan.groups.size() > 1 ? "runs of play to earn the first hammer / "
                                                      "the first spanner / a skin"
                                                    : "runs of play to earn a price";
    std::vector<std::pair<Prices, std::string>> priced;
    // The first condition keeps `priced` empty for a single group, so the title gets no list of
    // prices.
    for (size_t g = 0; plan.groups.size() > 1 && g < plan.groups.size(); ++g) {
        const Prices p = PricesOf(plan.groups[g]);
        auto it = std::find_if(priced.begin(), priced.end(), [&](const auto& e) {
            return e.first.hammer == p.hammer && e.first.spanner == p.spanner &&
                   e.first.skin == p.skin;
        });
        const std::string number = "(" + std::to_string(g + 1) + ")";
        if (it == priced.end())
            priced.emplace_back(p, number);
        else
            it->second += " " + number;
    }
    for (size_t i = 0; i < priced.size(); ++i) {
        // Three price lists go on a line: entries 0, 3 and 6 start a new one. The line break is
        // written as a backslash and an n for gnuplot to read, so this title goes into the script
        // without GpText, which would show it as plain characters.
        const Prices& p = priced[i].first;
        priceTitle += std::string(i % 3 == 0 ? "\\n" : "     ") + priced[i].second + ": " +
                      std::to_string(p.hammer) + " / " + std::to_string(p.spanner) + " / " +
                      std::to_string(p.skin);
    }
    // Half a diamond is left free on both sides so that the points at 0 and at the top don't sit
    // on the frame: if the highest amount drawn is 7, `top` is 8 and the axis runs from -0.5 to
    // 8.5.
    gp << "set output \"" << Gp("diamonds-" + m + ".png") << "\"\n"
       << "set multiplot layout 1,2 title \"Diamonds earned per run against the prices, "
       << GamemodeName(mode) << " (board diamonds and compliments; the player starts with "
       << plan.rules.diamonds << ")\"\n"
       << "set title \"diamonds earned in a run\"\nset xlabel \"diamonds\"\n"
       << "set ylabel \"share of runs (%)\"\nset xrange [-0.5:" << Num(top + 0.5, 1)
       << "]\nset yrange [0:*]\nset xtics autofreq\nset style fill solid 0.25\n"
       << "set key top right\n";
    std::string plot = "plot ";
    // Runs on across entries and bots without a reset, matching the order in which the blocks were
    // written to the data file.
    size_t block = 0;
    for (size_t d = 0; d < earning.size(); ++d) {
        // With a single entry there is nothing to tell apart, so the key shows just the bots'
        // names.
        const std::string shared = earning.size() > 1 ? SharedLabel(plan, earning[d]) : "";
        for (size_t b = 0; b < plan.bots.size(); ++b, ++block) {
            std::string title = Bot::Name(plan.bots[b]);
            if (!shared.empty())
                title += ", " + shared;
            // Colour stands for the bot and the dash pattern for the entry, so a bot can be
            // followed across groups.
            plot += "\"" + Gp(InData(hist)) + "\" index " + std::to_string(block) +
                    " using 1:2 with linespoints lw 2 pt 7 ps 0.6 dt " + std::to_string(d + 1) +
                    " lc rgb \"" + BOT_COLOURS[BotIndex(plan.bots[b]) % 3] + "\" title \"" +
                    GpText(title) + "\", ";
        }
    }
    plot.erase(plot.size() - 2);
    // The right-hand panel puts three bars around each box position, 0.28 apart and 0.26 wide.
    // They reach 0.28 + 0.13 = 0.41 to either side, so neighbouring groups, one unit apart, don't
    // touch. An empty file name makes gnuplot reuse the one before it. The lines after the plot
    // put back the margin, title font, scales and box width for the next chart.
    gp << plot << "\n"
       << "set title \"" << priceTitle << "\" font \",10\"\n"
       << (plan.groups.size() > 1 ? "set bmargin 4\n" : "")
       << "set xlabel \"\"\nset ylabel \"runs\"\nset logscale y\nset yrange [*:*]\n"
       << boxRange << GroupTics(plan) << "set boxwidth 0.26\nset key top right\n"
       << "plot \"" << Gp(InData(needs))
       << "\" using ($1-0.28):2 with boxes lc rgb \"#f08c2e\" title \"first hammer"
       << forOne(first.hammer) << "\", \"\" using 1:3 with boxes lc rgb \"#3fb36b\" title "
       << "\"first spanner" << forOne(first.spanner) << "\", \"\" using ($1+0.28):4 with boxes "
       << "lc rgb \"#8e6bd9\" title \"a skin" << forOne(first.skin) << "\"\n"
       << UnsetGroupTics(plan) << "set bmargin\nset title font \"\"\n"
       << "unset multiplot\nunset logscale y\nunset xrange\nunset yrange\nset xlabel \"\"\n"
       << "set boxwidth 0.6 absolute\nset key top left\n";

    // Ad breaks against the cooldown.
    const fs::path breaks = data / ("adbreaks-" + m + ".dat");
    // The chart's x axis is the cooldown: groups that differ only in it draw the same.
    const std::vector<std::vector<size_t>> pacing =
        DistinctGroups(plan, all, mode, [](const SimSummary& a, const SimSummary& b) {
            // The breaks are compared exactly, but the other interstitials come from a subtraction
            // that can leave rounding noise, so they get a small tolerance.
            return a.adBreaksPerHourAt == b.adBreaksPerHourAt &&
                   std::abs((a.interstitialsPerHour - a.adBreaksPerHour) -
                            (b.interstitialsPerHour - b.adBreaksPerHour)) < 1e-9;
        });
    {
        // As with the diamonds, the stream lives in its own block so that the file is complete
        // before gnuplot reads it.
        std::ofstream dat(breaks, std::ios::binary);
        for (const std::vector<size_t>& members : pacing) {
            const size_t g = members.front();
            for (size_t b = 0; b < plan.bots.size(); ++b) {
                const SimSummary* s = Find(all, g, mode, plan.bots[b]);
                // Needs a value in `adBreaksPerHourAt` for every cooldown of the rules. The
                // columns are the cooldown, the breaks alone and all interstitials, and the two
                // plots below take the second and the third.
                for (size_t k = 0; s != nullptr && k < plan.rules.cooldowns.size(); ++k)
                    dat << plan.rules.cooldowns[k] << '\t' << s->adBreaksPerHourAt[k] << '\t'
                        << InterstitialsAt(*s, k) << '\n';
                dat << "\n\n";
            }
        }
    }
    gp << "set output \"" << Gp("adbreaks-" + m + ".png") << "\"\n"
       << "set title \"Ad breaks an hour against the ad-break cooldown, " << GamemodeName(mode)
       << " (in a run restored at launch; a fresh run gets no ad break)\" offset 0,1\n"
       << "set xlabel \"AdBreakCooldownTime (s)\"\nset ylabel \"an hour of play\"\n"
       << "set xrange [0:*]\nset yrange [0:*]\nset xtics autofreq\nset key top right\n";
    // The cooldowns the runs used, each marked once, named over the plot where no curve
    // or key stands.
    std::vector<float> used;
    for (const SimRemote& g : plan.groups) {
        // An exact comparison is enough, since groups that leave the cooldown alone all hold the
        // same default. The order of first use is kept.
        if (std::find(used.begin(), used.end(), g.fields.adBreakCooldownTime) == used.end())
            used.push_back(g.fields.adBreakCooldownTime);
    }
    // Makes room above the plot for the cooldowns' names, with the title moved up a line. Both are
    // put back at the end of the section.
    gp << "set tmargin 4\n";
    for (size_t u = 0; u < used.size(); ++u) {
        const std::string x = Num(used[u], 0);
        // A single mark is spelled out; several get just their seconds, as longer texts would run
        // into each other.
        const std::string text = used.size() > 1 ? x + " s" : "the runs' cooldown, " + x + " s";
        // Arrow and label share a number from 100 up so that the loop at the end can remove both.
        // The x is on the axis while the heights 0 and 1 are fractions of the plot, so the line
        // spans it whatever the y range turns out to be.
        gp << "set arrow " << 100 + u << " from " << x << ", graph 0 to " << x
           << ", graph 1 nohead dt 3 lc rgb \"#7a7f8c\"\n"
           << "set label " << 100 + u << " \"" << GpText(text) << "\" at " << x
           << ", graph 1 center offset 0,0.7 font \",10\" tc rgb \"#7a7f8c\"\n";
    }
    // A colour a bot, a point shape a group; the interstitials dashed in the same colour.
    static const int POINTS[] = {7, 5, 9, 11, 13, 3, 1, 2};
    // NaN draws nothing but still gets an entry in the key, which explains the dashed lines once
    // for all bots.
    plot =
        "plot NaN with lines lw 1.5 dt 2 lc rgb \"#20242e\" title \"dashed: all interstitials\", ";
    // Back to 0, because this chart reads another data file with its own count of blocks.
    block = 0;
    for (size_t d = 0; d < pacing.size(); ++d) {
        const std::string shared = pacing.size() > 1 ? SharedLabel(plan, pacing[d]) : "";
        for (size_t b = 0; b < plan.bots.size(); ++b, ++block) {
            std::string who = Bot::Name(plan.bots[b]);
            if (!shared.empty())
                who += ", " + shared;
            const std::string colour = BOT_COLOURS[BotIndex(plan.bots[b]) % 3];
            const std::string f = "\"" + Gp(InData(breaks)) + "\" index " + std::to_string(block);
            // Each block is drawn twice: the breaks as a solid line with points that carries the
            // title, then all interstitials dashed in the same colour without one.
            plot += f + " using 1:2 with linespoints lw 2 pt " +
                    std::to_string(POINTS[d % std::size(POINTS)]) + " ps 0.8 lc rgb \"" + colour +
                    "\" title \"" + GpText(who) + "\", ";
            plot += f + " using 1:3 with lines lw 1.5 dt 2 lc rgb \"" + colour + "\" notitle, ";
        }
    }
    plot.erase(plot.size() - 2);
    gp << plot << "\n";
    // Has to run over the same numbers as the loop that set them, or the marks would appear in the
    // next mode's charts.
    for (size_t u = 0; u < used.size(); ++u)
        gp << "unset arrow " << 100 + u << "\nunset label " << 100 + u << "\n";
    gp << "set tmargin\nset title offset 0,0\nunset xrange\nunset yrange\nset xlabel \"\"\n"
       << "set key top left\n";
    return gp.str();
}

// Runs gnuplot on the chart script in the report's folder `dir`, from that folder: the
// script names only files inside it. False (said on `err`) when it cannot run or fails.
bool RunGnuplot(const fs::path& dir, std::ostream& err) {
    const std::string program = "gnuplot";
    // Relative to the report's folder, because the child process changes into it before gnuplot
    // reads its arguments.
    std::string scriptPath = "data/report.gp";
    // The list must end in a null pointer. The cast only satisfies the parameter's type: spawning
    // doesn't change the strings.
    char* argv[] = {const_cast<char*>(program.c_str()), scriptPath.data(), nullptr};
    // File actions run in the order they are added, so the log is opened after the change of
    // folder. `dir` must therefore be absolute, as Write makes it, or the path would be looked up
    // inside the report's folder. Standard error then follows standard output into the log.
    const std::string logPath = (dir / "data" / "gnuplot.log").string();
    const std::string folder = dir.string();
    posix_spawn_file_actions_t files;
    if (posix_spawn_file_actions_init(&files) != 0) {
        err << "blendrix sim: cannot start gnuplot\n";
        return false;
    }
    // Without its folder gnuplot would draw somewhere else: it does not start then.
    const bool ready = posix_spawn_file_actions_addchdir_np(&files, folder.c_str()) == 0 &&
                       posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, logPath.c_str(),
                                                        O_WRONLY | O_CREAT | O_TRUNC, 0644) == 0 &&
                       posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO) == 0;
    // Once the init has succeeded, the actions have to be destroyed on every way out, this one
    // included.
    if (!ready) {
        posix_spawn_file_actions_destroy(&files);
        err << "blendrix sim: cannot start gnuplot\n";
        return false;
    }
    pid_t pid = 0;
    // The error number is the return value here; errno isn't used. The name is looked up on the
    // PATH.
    const int failed = posix_spawnp(&pid, program.c_str(), &files, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&files);
    if (failed == ENOENT) {
        err << "blendrix sim: gnuplot is not installed (Debian package gnuplot-nox); the "
               "report has its numbers but no charts\n";
        return false;
    }
    if (failed != 0) {
        err << "blendrix sim: cannot start gnuplot in " << folder << ": " << std::strerror(failed)
            << "\n";
        return false;
    }
    int status = 0;
    pid_t waited = 0;
    // A signal can interrupt the wait before gnuplot is done, so it is repeated. Any other error
    // leaves the loop and fails the test below.
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    // The status means something only if the wait returned this child, so that is tested first.
    // Death by a signal counts as a failure just like a nonzero exit.
    if (waited != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        err << "blendrix sim: gnuplot failed drawing the charts; see " << logPath << "\n";
        return false;
    }
    return true;
}

// --- the page ---

std::string Settings(const SimPlan& plan) {
    // Builds the page's list of settings, with every group's values under the number that the
    // table and the charts use for it.
    std::ostringstream s;
    std::string bots, modes;
    for (BotKind b : plan.bots)
        bots += std::string(bots.empty() ? "" : ", ") + Bot::Name(b);
    for (Gamemode m : plan.modes)
        modes += std::string(modes.empty() ? "" : " and ") + GamemodeName(m);
    s << "<li>" << plan.runs << " runs a bot (seeds " << plan.firstSeed << " to "
      << plan.firstSeed + plan.runs - 1 << ", the same for every bot and every group of values), "
      << HtmlText::Escaped(bots) << ", " << modes << "</li>\n"
      << "<li>at most " << Pace(plan.rules.shotsPerSecond)
      << "; a shot waits for the board to be still, as in the game</li>\n"
      << "<li>boosters " << (plan.rules.boosters ? "on" : "off") << "; the second chance "
      << (plan.rules.takeContinue ? "taken" : "declined") << "; " << plan.rules.diamonds
      << " diamonds at the start of each run; runs stop after " << Num(plan.rules.maxMinutes, 0)
      << " minutes</li>\n";
    // The number comes from the element's address in the vector, so the loop must go over
    // `plan.groups` itself by reference; a copy of the element would break the subtraction.
    for (const SimRemote& g : plan.groups)
        s << "<li>"
          << (plan.groups.size() > 1 ? "(" + std::to_string(&g - plan.groups.data() + 1) + ") "
                                     : "")
          << "remote values: " << HtmlText::Escaped(g.Label()) << "</li>\n";
    return s.str();
}

// One row a summary, in the order given. The figures are the same as in summary.csv but rounded
// harder for reading, and the share of offered second chances becomes a percentage, so 0.25 shows
// as 25%.
std::string Table(const SimPlan& plan, const std::vector<SimSummary>& summaries) {
    std::ostringstream t;
    const bool groups = plan.groups.size() > 1;
    t << "<table>\n<tr><th>mode</th><th>" << (groups ? "group" : "values")
      << "</th><th>bot</th><th>median score</th><th>mean "
         "score</th><th>shots</th><th>minutes</th><th>diamonds earned</th><th>spent</th>"
         "<th>hammers</th><th>spanners</th><th>rainbows</th><th>longest chain</th>"
         "<th>continue offered</th><th>ad breaks / h</th><th>interstitials / h</th></tr>\n";
    for (const SimSummary& s : summaries) {
        // A group by its number, as the settings list them; its values when pointed at.
        const std::string label = HtmlText::Escaped(plan.groups[s.group].Label());
        t << "<tr><td>" << GamemodeName(s.mode) << "</td>"
          << (groups ? "<td title=\"" + label + "\">(" + std::to_string(s.group + 1) + ")</td>"
                     : "<td>" + label + "</td>")
          << "<td>" << Bot::Name(s.bot) << "</td><td>" << Num(SimSummary::Quantile(s.score, 0.5), 0)
          << "</td><td>" << Num(s.Mean(s.score), 1) << "</td><td>" << Num(s.Mean(s.shots), 1)
          << "</td><td>" << Num(s.Mean(s.minutes), 2) << "</td><td>" << Num(s.Mean(s.earned), 2)
          << "</td><td>" << Num(s.spent, 1) << "</td><td>" << Num(s.hammers, 2) << "</td><td>"
          << Num(s.spanners, 2) << "</td><td>" << Num(s.rainbows, 3) << "</td><td>"
          << Num(s.longestChain, 2) << "</td><td>" << Num(100 * s.continueOffered, 0)
          << "%</td><td>" << Num(s.adBreaksPerHour, 2) << "</td><td>"
          << Num(s.interstitialsPerHour, 2) << "</td></tr>\n";
    }
    return t.str() + "</table>\n";
}

// How much better each bot does than the random one, by median score: a row a mode and
// group, a column a bot.
std::string Margins(const SimPlan& plan, const std::vector<SimSummary>& summaries) {
    std::vector<BotKind> others;
    for (BotKind bot : plan.bots) {
        if (bot != BotKind::Random)
            others.push_back(bot);
    }
    // The table needs the random bot as its measure and at least one other to set against it;
    // otherwise the page gets no table.
    if (others.empty() ||
        std::find(plan.bots.begin(), plan.bots.end(), BotKind::Random) == plan.bots.end())
        return "";
    std::ostringstream m;
    m << "<p>Median scores over the same seeds, and how many times the random bot's each "
         "is:</p>\n<table>\n<tr><th>mode</th>"
      << (plan.groups.size() > 1 ? "<th>values</th>" : "") << "<th>random</th>";
    for (BotKind bot : others)
        m << "<th>" << Bot::Name(bot) << "</th>";
    m << "</tr>\n";
    for (Gamemode mode : plan.modes) {
        for (size_t g = 0; g < plan.groups.size(); ++g) {
            const SimSummary* random = Find(summaries, g, mode, BotKind::Random);
            if (random == nullptr)
                continue;
            const double base = SimSummary::Quantile(random->score, 0.5);
            m << "<tr><td>" << GamemodeName(mode) << "</td>"
              << (plan.groups.size() > 1
                      ? "<td>" + HtmlText::Escaped(plan.groups[g].Label()) + "</td>"
                      : "")
              << "<td>" << Num(base, 0) << "</td>";
            for (BotKind bot : others) {
                const SimSummary* s = Find(summaries, g, mode, bot);
                // A bot without a summary shows a median of 0, which keeps the row's cells under
                // their headings.
                const double median = s ? SimSummary::Quantile(s->score, 0.5) : 0;
                // The random bot's own median is shown as it is, and only the divisor is raised to
                // 1: a base of 0 and a median of 300 show as 0 and 300 (300.0 times).
                m << "<td>" << Num(median, 0) << " <span class=\"times\">("
                  << Num(median / std::max(base, 1.0), 1) << "&times;)</span></td>";
            }
            m << "</tr>\n";
        }
    }
    return m.str() + "</table>\n";
}

// The last text is the answer for any name not tested above, so a new chart needs its own case
// here and in ChartTitle.
const char* Caption(const std::string& chart) {
    if (chart == "scores")
        return "Each bot's scores over the same seeds. Boxes hold the middle half of the runs, "
               "the whiskers reach the 10th and 90th percentile, the dot is the mean.";
    if (chart == "length")
        return "How long a run lasts, in shots and in minutes of play at the bots' pace.";
    if (chart == "diamonds")
        return "Left: how many diamonds one run earns (the board's diamonds and the "
               "compliments' rewards). Right: how many runs of those earnings the first "
               "hammer, the first spanner and one skin cost (log scale).";
    return "Ad breaks (solid) and all interstitials (dashed: ad breaks, the compliments' and "
           "the game-over screen's) an hour, for ad-break cooldowns from the chart's list; "
           "dotted lines mark the cooldowns the runs used. Groups of values that give the same "
           "curves are drawn once.";
}

const char* ChartTitle(const std::string& chart) {
    if (chart == "scores")
        return "Score per run";
    if (chart == "length")
        return "Run length in shots and minutes";
    if (chart == "diamonds")
        return "Diamonds earned per run against the prices";
    return "Ad breaks an hour against the ad-break cooldown";
}

// `charts` only decides whether the notice about missing charts appears; the figures are written
// either way, with their titles as alternative text.
bool WritePage(const fs::path& file, const SimPlan& plan, const std::vector<SimSummary>& summaries,
               bool charts) {
    std::ofstream html(file, std::ios::binary);
    // The style rules count columns: the first three of the large table and the first two of the
    // margins table hold words and are aligned left. Moving a column in Table or Margins means
    // changing these numbers.
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>Blendrix balance lab</title>\n<style>\n"
            "body { background: #f6f7fb; color: #20242e; font-family: 'DejaVu Sans', sans-serif; "
            "margin: 24px auto; max-width: 1120px; padding: 0 16px; }\n"
            ".wide { overflow-x: auto; }\n"
            "table { border-collapse: collapse; font-size: 12px; margin: 12px 0; }\n"
            "th, td { border-bottom: 1px solid #d5d9e3; padding: 4px 7px; text-align: right; }\n"
            "th { background: #e8ebf2; vertical-align: bottom; }\n"
            ".numbers td:nth-child(-n+3), .numbers th:nth-child(-n+3) { text-align: left; }\n"
            ".margins td:nth-child(-n+2), .margins th:nth-child(-n+2) { text-align: left; }\n"
            ".times { color: #4a5060; }\n"
            "figure { margin: 24px 0; } img { width: 100%; background: white; "
            "border-radius: 6px; box-shadow: 0 1px 6px #0002; }\n"
            "figcaption { font-size: 14px; margin-top: 6px; color: #4a5060; }\n"
            ".missing { color: #b03040; }\n"
            "</style>\n</head>\n<body>\n<h1>Blendrix balance lab</h1>\n<ul>\n"
         << Settings(plan) << "</ul>\n<h2>The bots</h2>\n<div class=\"wide margins\">\n"
         << Margins(plan, summaries) << "</div>\n<h2>Every bot, mode and group</h2>\n"
         << "<div class=\"wide numbers\">\n"
         << Table(plan, summaries) << "</div>\n"
         << "<p>Every run in <a href=\"runs.csv\">runs.csv</a>, these figures in <a "
            "href=\"summary.csv\">summary.csv</a>, the ad breaks for each cooldown in <a "
            "href=\"adbreaks.csv\">adbreaks.csv</a>. Any run replays in the game: <code>blendrix "
            "sim --bots BOT --mode MODE --seed SEED --runs 1 --script FILE</code> writes its "
            "commands.</p>\n";
    if (!charts)
        html << "<p class=\"missing\">The charts are missing: gnuplot (Debian package "
                "gnuplot-nox) could not draw them.</p>\n";
    for (Gamemode mode : plan.modes) {
        html << "<h2>" << GamemodeName(mode) << "</h2>\n";
        for (const char* chart : SimReport::CHARTS) {
            // Built the same way as in ChartFiles, and relative, so the folder can be moved as a
            // whole.
            const std::string name = std::string(chart) + "-" + ModeName(mode) + ".png";
            html << "<figure><img src=\"" << name << "\" alt=\"" << ChartTitle(chart) << ", "
                 << GamemodeName(mode) << "\"><figcaption>" << Caption(chart)
                 << "</figcaption></figure>\n";
        }
    }
    // Fixed text that follows the rules in the code by hand. The second before a claim, for
    // example, is SimPlayer::CLAIM_FRAMES, 60 frames at 60 a second, so a change there needs one
    // here.
    html << "<h2>How the runs are played</h2>\n<p>Each run is the game's own rules on the board "
            "model, on the headless driver's clock, with the game's number queue and diamond "
            "timing from the run's seed. The random bot shoots into any column that takes the "
            "block; the greedy bot takes the shot that merges most now; the lookahead bot "
            "searches every pair of columns for the block to shoot and the next one. On a "
            "crowded board (Classic: a column of 8 blocks; Time: a block within two rows of the "
            "end line) when its shot merges nothing, a bot swaps two columns' last blocks with "
            "the spanner if that sets off a merge, else smashes the fullest column's last block "
            "with the hammer, when it holds a free use or the diamonds cover the price. A "
            "compliment is claimed a second after it shows. Ad breaks are counted by the game's "
            "rule as for a run restored at launch, with an interstitial always ready; the run "
            "on the board is not held up by them.</p>\n</body>\n</html>\n";
    return static_cast<bool>(html.flush());
}

}  // namespace

// The pictures a report should hold. Write uses the list before drawing, to clear old files, and
// afterwards, to check the new ones, so ChartScript must send its output to these same names.
std::vector<std::string> SimReport::ChartFiles(const std::vector<Gamemode>& modes) {
    std::vector<std::string> files;
    for (Gamemode mode : modes) {
        for (const char* chart : CHARTS)
            files.push_back(std::string(chart) + "-" + ModeName(mode) + ".png");
    }
    return files;
}

// Keeps going after most failures so that as much of the report as possible is there, and returns
// true only if the numbers, the charts and the page all succeeded.
bool SimReport::Write(const fs::path& dir, const SimPlan& plan,
                      const std::vector<RunRecord>& records,
                      const std::vector<SimSummary>& summaries, std::ostream& out,
                      std::ostream& err) {
    std::error_code ec;
    fs::create_directories(dir / "data", ec);
    // The folder is tested rather than the result of the creation, which is false when it already
    // exists. The error code overloads keep file system errors from being thrown.
    if (!fs::is_directory(dir / "data", ec)) {
        err << "blendrix sim: cannot make the folder " << (dir / "data").string() << "\n";
        return false;
    }
    // Made absolute because gnuplot runs from another folder than this process.
    const fs::path root = fs::absolute(dir, ec);
    // The first table that fails stops the ones after it, but the charts and the page are still
    // attempted.
    bool ok = WriteRuns(root / "runs.csv", plan, records) &&
              WriteSummary(root / "summary.csv", plan, summaries) &&
              WriteAdBreaks(root / "adbreaks.csv", plan, summaries);
    if (!ok)
        err << "blendrix sim: cannot write the numbers into " << root.string() << "\n";

    // Pictures of an earlier report must not pass for this one's.
    for (const std::string& png : ChartFiles(plan.modes))
        fs::remove(root / png, ec);
    std::ofstream gp(root / "data" / "report.gp", std::ios::binary);
    // These settings hold for all the charts of every mode. The enhanced text turned on here is
    // why labels have to pass through GpText.
    gp << "set terminal pngcairo size 1100,620 font \"DejaVu Sans,11\" enhanced\n"
          "set encoding utf8\nset grid ytics lc rgb \"#d5d9e3\"\nset border 3\n"
          "set tics nomirror\nset key top left box opaque\nset datafile separator \"\\t\"\n"
          "set boxwidth 0.6 absolute\nset key width 1\n"
       << BotColourLines(plan);
    for (Gamemode mode : plan.modes)
        gp << ChartScript(root, plan, summaries, mode);
    // Gnuplot reads the script as a separate process, so what is still in the buffer has to reach
    // the file first.
    gp.close();
    bool charts = RunGnuplot(root, err);
    for (const std::string& png : ChartFiles(plan.modes)) {
        // A clean exit doesn't prove that every picture was written, so each one is looked for.
        // After the first gap `charts` is false and the rest aren't tested.
        if (charts && !fs::exists(root / png, ec)) {
            err << "blendrix sim: gnuplot drew no " << png << "\n";
            charts = false;
        }
    }
    if (!WritePage(root / "index.html", plan, summaries, charts)) {
        err << "blendrix sim: cannot write " << (root / "index.html").string() << "\n";
        ok = false;
    }
    // Said even after a failure, so that whatever was written can be found.
    out << "report: " << (root / "index.html").string() << "\n";
    return ok && charts;
}

}  // namespace blendrix
