// Load on a running blendrix-server over loopback, bounded in count and time: registers
// players, posts scores from many concurrent clients, then reads every player's rank back
// and compares it with a sorted reference. Prints requests per second and latency
// percentiles for each phase. scripts/measure-server.sh starts Redis and the server for it.
//   blendrix-server-bench URL [--players N] [--scores N] [--clients N] [--seconds N]
#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using nlohmann::json;

// One registered player as the bench knows it. The phases hand out players by index modulo the
// client count, so a single thread writes a given entry during a phase and no lock is needed. An
// empty authorization marks a failed or skipped registration, and a best of 0 means no accepted
// score, since posted scores start at 1.
struct Player {
    std::string authorization;
    int64_t best = 0;
    int64_t order = 0;  // the server's count when the best was reached: it breaks ties
};

// What one round of requests measured. Threads raise failures while they run, hence the atomic;
// latencies and seconds are filled in by RunPhase alone after its threads have joined.
struct Phase {
    explicit Phase(const char* n) : name(n) {}
    const char* name;
    std::vector<double> latencies;  // ms
    std::atomic<int64_t> failures{0};
    double seconds = 0;
};

// Set by whichever thread first finishes a request past the deadline, and never cleared: the
// running phase winds down and later phases send nothing.
std::atomic<bool> outOfTime{false};
std::mutex failureMutex;
std::map<std::string, int64_t> failureKinds;

// Why a request failed, counted by kind: the status, or the client's error.
void NoteFailure(const httplib::Result& r) {
    // The response may be read only when r holds one; otherwise the client's error is the kind.
    // Cutting the body to 80 characters keeps long replies from bloating the keys.
    std::string kind = r ? "status " + std::to_string(r->status) + " " + r->body.substr(0, 80)
                         : "client error " + httplib::to_string(r.error());
    // A trailing newline in the body would break the one-line-per-kind listing at the end.
    while (!kind.empty() && (kind.back() == '\n' || kind.back() == ' '))
        kind.pop_back();
    std::lock_guard lock(failureMutex);
    ++failureKinds[kind];
}
// Written once in main before any thread starts, then only read, so it needs no lock.
Clock::time_point deadline;

// Picks the value at index p * (n - 1), rounded down, without a full sort: for 200 values and p =
// 0.99 that is 197.01, so index 197. It reorders v, which is harmless to a second call because
// nth_element accepts any order.
double Percentile(std::vector<double>& v, double p) {
    if (v.empty())
        return 0;
    const std::size_t k = std::min(v.size() - 1, static_cast<std::size_t>(p * (v.size() - 1)));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

void Report(Phase& phase) {
    // Failed requests count in the rate and percentiles too, because a latency is stored before
    // the caller looks at the status.
    const double rate = phase.seconds > 0 ? phase.latencies.size() / phase.seconds : 0;
    const double p50 = Percentile(phase.latencies, 0.50);
    const double p99 = Percentile(phase.latencies, 0.99);
    std::printf(
        "%-10s %7zu requests in %6.2f s: %8.0f requests/s, p50 %6.2f ms, p99 %6.2f ms, "
        "%lld failed\n",
        phase.name, phase.latencies.size(), phase.seconds, rate, p50, p99,
        static_cast<long long>(phase.failures.load()));
}

// Runs `work(client, thread)` on `clients` threads, each with a keep-alive connection of its own.
template <class Work>
void RunPhase(Phase& phase, const std::string& url, int clients, Work work) {
    // Sized before the threads start and never resized while they run: each thread appends to its
    // own inner vector, so timing a request takes no lock.
    std::vector<std::vector<double>> perThread(static_cast<std::size_t>(clients));
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < clients; ++t) {
        // t is captured by value because the loop goes on changing it; the references stay valid
        // since the threads are joined before this function returns.
        threads.emplace_back([&, t] {
            httplib::Client client(url);
            client.set_keep_alive(true);
            client.set_tcp_nodelay(true);
            client.set_read_timeout(10, 0);
            // Work sends its requests through this wrapper, which hands it the thread's client,
            // records the latency and then checks the deadline. A request under way at the
            // deadline is therefore finished and counted.
            const auto timed = [&](auto request) {
                const auto begin = Clock::now();
                auto result = request(client);
                perThread[static_cast<std::size_t>(t)].push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
                if (Clock::now() > deadline)
                    outOfTime = true;
                return result;
            };
            work(timed, t);
        });
    }
    for (std::thread& th : threads)
        th.join();
    // Wall time over all clients, including starting the threads, so the rate is the combined
    // throughput and not that of one connection.
    phase.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (auto& v : perThread)
        phase.latencies.insert(phase.latencies.end(), v.begin(), v.end());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s URL [--players N] [--scores N] [--clients N] [--seconds N]\n",
                     argv[0]);
        return 2;
    }
    const std::string url = argv[1];
    int players = 10000, scores = 100000, clients = 32, seconds = 180;
    // Options come in name and value pairs; a last name without a value is ignored, and so is an
    // unknown pair.
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        // Zero, negative and non-numeric values become 1. The client count must not be 0: it is
        // the loop step over players and a divisor below.
        const int v = std::max(1, std::atoi(argv[i + 1]));
        if (a == "--players")
            players = v;
        else if (a == "--scores")
            scores = v;
        else if (a == "--clients")
            clients = v;
        else if (a == "--seconds")
            seconds = v;
    }
    deadline = Clock::now() + std::chrono::seconds(seconds);
    std::vector<Player> everyone(static_cast<std::size_t>(players));

    Phase registering("register");
    RunPhase(registering, url, clients, [&](auto timed, int t) {
        // With 32 clients, thread 3 registers players 3, 35, 67 and so on.
        for (int p = t; p < players && !outOfTime; p += clients) {
            auto r = timed([&](httplib::Client& c) {
                return c.Post("/v1/players", json{{"name", "p" + std::to_string(p)}}.dump(),
                              "application/json");
            });
            // With exceptions turned off, malformed JSON gives a discarded value that is not an
            // object, so it counts as a failure below.
            const json body = r ? json::parse(r->body, nullptr, false) : json();
            if (!r || r->status != 201 || !body.is_object()) {
                NoteFailure(r);
                ++registering.failures;
                continue;
            }
            everyone[static_cast<std::size_t>(p)].authorization =
                "Bearer " + body["player"].get<std::string>() + "." +
                body["token"].get<std::string>();
        }
    });
    Report(registering);

    // Each player's scores come from one client, so its best and when it was reached are
    // known; the narrow range of values makes many equal bests.
    Phase posting("scores");
    RunPhase(posting, url, clients, [&](auto timed, int t) {
        // The seed depends only on the thread number, so threads draw different sequences and a
        // repeated run starts from the same ones.
        std::mt19937 random(static_cast<unsigned>(t) * 7919u + 1);
        std::uniform_int_distribution<int64_t> value(1, 20000);
        std::vector<int> mine;
        for (int p = t; p < players; p += clients)
            mine.push_back(p);
        // The first threads take the remainder: 100 scores over 32 clients gives 4 each to threads
        // 0 to 3 and 3 each to the other 28. With more clients than players, the surplus threads
        // own nobody and post nothing.
        const int perClient = scores / clients + (t < scores % clients ? 1 : 0);
        for (int i = 0; i < perClient && !mine.empty() && !outOfTime; ++i) {
            Player& player = everyone[static_cast<std::size_t>(mine[random() % mine.size()])];
            // A player who never registered still uses up one of this client's turns.
            if (player.authorization.empty())
                continue;
            const int64_t score = value(random);
            auto r = timed([&](httplib::Client& c) {
                return c.Post("/v1/scores", {{"Authorization", player.authorization}},
                              json{{"mode", "classic"}, {"score", score}, {"seconds", 600}}.dump(),
                              "application/json");
            });
            const json body = r ? json::parse(r->body, nullptr, false) : json();
            if (!r || r->status != 200 || !body.is_object()) {
                NoteFailure(r);
                ++posting.failures;
                continue;
            }
            // The server decides what counts as a new best; its order number is kept with the
            // score for the tie-break.
            if (body["all"]["improved"].get<bool>()) {
                player.best = score;
                player.order = body["all"]["order"].get<int64_t>();
            }
        }
    });
    Report(posting);

    // The reference: best first, equal bests in the order they were reached.
    std::vector<std::size_t> sorted;
    for (std::size_t p = 0; p < everyone.size(); ++p) {
        if (everyone[p].best > 0)
            sorted.push_back(p);
    }
    // For example, bests of 500 (order 9), 700 and 500 (order 4) rank 3, 1 and 2.
    std::sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
        if (everyone[a].best != everyone[b].best)
            return everyone[a].best > everyone[b].best;
        return everyone[a].order < everyone[b].order;
    });
    // Indexed by player, with ranks from 1. They match the server's only if its classic board
    // holds no scores from outside this run.
    std::vector<int64_t> expected(everyone.size(), 0);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        expected[sorted[i]] = static_cast<int64_t>(i) + 1;
    // Counts neighbours with equal bests, so three players on the same score add two.
    int64_t ties = 0;
    for (std::size_t i = 1; i < sorted.size(); ++i)
        ties += everyone[sorted[i]].best == everyone[sorted[i - 1]].best ? 1 : 0;

    Phase reading("ranks");
    std::atomic<int64_t> checked{0}, wrong{0};
    RunPhase(reading, url, clients, [&](auto timed, int t) {
        for (std::size_t p = static_cast<std::size_t>(t); p < everyone.size() && !outOfTime;
             p += static_cast<std::size_t>(clients)) {
            if (everyone[p].best == 0)
                continue;
            auto r = timed([&](httplib::Client& c) {
                return c.Get("/v1/leaderboards/classic?around=me&limit=1",
                             {{"Authorization", everyone[p].authorization}});
            });
            const json body = r ? json::parse(r->body, nullptr, false) : json();
            if (!r || r->status != 200 || !body.is_object() || !body["me"].is_object()) {
                NoteFailure(r);
                ++reading.failures;
                continue;
            }
            ++checked;
            if (body["me"]["rank"].get<int64_t>() != expected[p] ||
                body["me"]["score"].get<int64_t>() != everyone[p].best)
                ++wrong;
        }
    });
    Report(reading);
    std::printf(
        "ranks read back: %lld of %zu players with a score, %lld differ from the sorted "
        "reference (%lld equal bests ordered by arrival)%s\n",
        static_cast<long long>(checked.load()), sorted.size(), static_cast<long long>(wrong.load()),
        static_cast<long long>(ties), outOfTime ? "; stopped at the time limit" : "");
    for (const auto& [kind, count] : failureKinds)
        std::printf("failed: %lld x %s\n", static_cast<long long>(count), kind.c_str());
    // Running out of time must fail on its own: a reading phase that was cut short or never ran
    // can leave wrong at 0.
    return wrong == 0 && !outOfTime && registering.failures == 0 && posting.failures == 0 &&
                   reading.failures == 0
               ? 0
               : 1;
}
