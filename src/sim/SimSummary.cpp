/*
 * Condenses run records into one summary per group, mode and bot. Of relies on the order the
 * runner leaves them in, where each block of `plan.runs` neighbours differs only by seed. Within a
 * block it gathers values and sums, then turns the sums into averages per run or rates per hour.
 * Mean and Quantile are read from the gathered vectors afterwards.
 */
#include "sim/SimSummary.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace blendrix {

double SimSummary::Mean(const std::vector<double>& values) const {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / values.size();
}

double SimSummary::Quantile(const std::vector<double>& sorted, double q) {
    if (sorted.empty())
        return 0;
    // Nearest rank, counted from 1: for 5 values and q = 0.5, ceil(2.5) is 3, which is index 2,
    // the middle one. The clamp keeps q = 0 on the first value instead of stepping below it.
    const double rank = std::ceil(q * static_cast<double>(sorted.size()));
    const size_t i = static_cast<size_t>(std::clamp(rank, 1.0, double(sorted.size()))) - 1;
    return sorted[i];
}

std::vector<SimSummary> SimSummary::Of(const SimPlan& plan, const std::vector<RunRecord>& records) {
    std::vector<SimSummary> out;
    const size_t runs = static_cast<size_t>(plan.runs);
    for (size_t cell = 0; cell * runs < records.size(); ++cell) {
        SimSummary s;
        // Group, mode and bot are the same throughout a block, so its first record speaks for all.
        const RunRecord& first = records[cell * runs];
        s.group = first.group;
        s.mode = first.mode;
        s.bot = first.bot;
        s.runs = runs;
        double breaks = 0, interstitials = 0;
        std::vector<double> breaksAt(plan.rules.cooldowns.size(), 0);
        // The second bound lets a last block with fewer records than `runs` be summed without
        // reading past the end.
        for (size_t i = cell * runs; i < (cell + 1) * runs && i < records.size(); ++i) {
            const RunRecord& r = records[i];
            s.score.push_back(r.score);
            s.shots.push_back(r.tally.shots);
            s.minutes.push_back(r.seconds / 60);
            s.earned.push_back(r.DiamondsEarned());
            s.spent += r.tally.diamondsSpent;
            s.hammers += r.tally.hammers;
            s.spanners += r.tally.spanners;
            s.rainbows += r.tally.rainbows;
            s.compliments += r.compliments;
            s.longestChain += r.tally.longestChain;
            s.continueOffered += r.continueOffered ? 1 : 0;
            s.capped += r.capped ? 1 : 0;
            s.hours += r.seconds / 3600;
            breaks += r.adBreaks;
            interstitials += r.interstitials;
            for (size_t k = 0; k < breaksAt.size() && k < r.adBreaksAt.size(); ++k)
                breaksAt[k] += r.adBreaksAt[k];
        }
        // Divides by the records really seen, which for a short last block is less than `runs`.
        const double n = std::max<double>(1, double(s.score.size()));
        // The two yes/no counts become shares here: 3 capped runs of 12 give 0.25. `hours` is left
        // out because it stays a total.
        for (double* v : {&s.spent, &s.hammers, &s.spanners, &s.rainbows, &s.compliments,
                          &s.longestChain, &s.continueOffered, &s.capped})
            *v /= n;
        // Each vector is sorted on its own, so from here on the same index in two of them no
        // longer means the same run.
        for (auto* v : {&s.score, &s.shots, &s.minutes, &s.earned})
            std::sort(v->begin(), v->end());
        // Rates use the pooled time, so long runs weigh more: 2 breaks in 1 h and 2 in 3 h give 4
        // / 4 = 1 per hour. The floor avoids dividing by zero when no time was played.
        const double hours = std::max(s.hours, 1e-9);
        s.adBreaksPerHour = breaks / hours;
        s.interstitialsPerHour = interstitials / hours;
        for (double b : breaksAt)
            s.adBreaksPerHourAt.push_back(b / hours);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace blendrix
