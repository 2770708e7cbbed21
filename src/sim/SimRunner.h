#pragma once

#include <cstdint>
#include <vector>

#include "sim/SimPlayer.h"

namespace blendrix {

// What a sim plays: every bot on every seed, in each mode and under each group of remote
// values (the same seeds for all, so the groups stand side by side).
struct SimPlan {
    std::vector<BotKind> bots;
    std::vector<Gamemode> modes;
    std::vector<SimRemote> groups;
    uint64_t firstSeed = 1;
    int runs = 1000;  // seeds firstSeed, firstSeed + 1, ...
    SimRules rules;

    size_t Total() const { return groups.size() * modes.size() * bots.size() * size_t(runs); }
};

// Plays a plan's runs on `jobs` threads at once. The runs share nothing (each its own
// model, random source and bot; no engine runs here), so each thread takes the next run
// and writes only its own record. The records come back in the plan's order: group, mode,
// bot, seed.
class SimRunner {
public:
    static std::vector<RunRecord> Run(const SimPlan& plan, int jobs);
    // The record of the `index`-th run, played where it stands.
    static RunRecord PlayOne(const SimPlan& plan, size_t index, std::string* script = nullptr);
};

}  // namespace blendrix
