/*
 * Plays the games of a plan, numbered in one flat sequence. Run hands out the numbers from an
 * atomic counter shared by its threads, and PlayOne works each one back into its seed, bot, mode
 * and group. A record is stored under its own number, so the order doesn't depend on which thread
 * finishes first.
 */
#include "sim/SimRunner.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace blendrix {

RunRecord SimRunner::PlayOne(const SimPlan& plan, size_t index, std::string* script) {
    const size_t runs = static_cast<size_t>(plan.runs);
    // The seed varies fastest, then bot, mode and group. With 10 runs, 2 bots and 3 modes, index
    // 47 is seed offset 7, bot 0, mode 2, group 0. The three counts are divisors, so none may be
    // zero.
    const size_t seedIndex = index % runs;
    const size_t bot = (index / runs) % plan.bots.size();
    const size_t mode = (index / runs / plan.bots.size()) % plan.modes.size();
    const size_t group = index / runs / plan.bots.size() / plan.modes.size();
    SimRules rules = plan.rules;
    rules.mode = plan.modes[mode];
    SimPlayer player(rules, plan.groups[group], plan.bots[bot], plan.firstSeed + seedIndex);
    RunRecord record = player.Play(script);
    record.group = group;
    return record;
}

std::vector<RunRecord> SimRunner::Run(const SimPlan& plan, int jobs) {
    const size_t total = plan.Total();
    // Full size before any thread starts: the workers write separate elements and the vector never
    // reallocates.
    std::vector<RunRecord> records(total);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < total; i = next++)
            records[i] = PlayOne(plan, i);
    };
    const int threads = std::clamp(jobs, 1, static_cast<int>(std::max<size_t>(total, 1)));
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work);
    // The calling thread works too, so one job starts no extra thread.
    work();
    for (std::thread& t : pool)
        t.join();
    return records;
}

}  // namespace blendrix
