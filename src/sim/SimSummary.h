#pragma once

#include <cstddef>
#include <vector>

#include "sim/SimRunner.h"

namespace blendrix {

// The runs of one bot in one mode under one group of remote values, summed up.
struct SimSummary {
    size_t group = 0;
    Gamemode mode = Gamemode::Classic;
    BotKind bot = BotKind::Random;
    size_t runs = 0;
    // Sorted, one value a run.
    std::vector<double> score, shots, minutes, earned;
    double spent = 0;  // diamonds spent, per run
    double hammers = 0, spanners = 0, rainbows = 0, compliments = 0, longestChain = 0;
    double continueOffered = 0;  // share of runs
    double capped = 0;           // share of runs
    double hours = 0;            // of play, all runs together
    double adBreaksPerHour = 0, interstitialsPerHour = 0;
    std::vector<double> adBreaksPerHourAt;  // with each of SimRules::cooldowns

    double Mean(const std::vector<double>& sorted) const;
    // The value below which a share `q` of the runs lie (nearest rank).
    static double Quantile(const std::vector<double>& sorted, double q);

    // One summary per group, mode and bot, in the plan's order.
    static std::vector<SimSummary> Of(const SimPlan& plan, const std::vector<RunRecord>& records);
};

}  // namespace blendrix
