// One preference write and one read on the SQLite store the game uses (WAL, in /tmp).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "platform/SqlitePreferenceStore.h"

namespace {

struct BenchStore {
    BenchStore() {
        engine::Log::SetEnabled(false);
        char pattern[] = "/tmp/blendrix-prefbench-XXXXXX";
        // mkdtemp replaces the X's in place, which is why pattern is a writable array and not a
        // pointer to a literal. On failure folder stays empty, and the destructor then deletes
        // nothing.
        if (mkdtemp(pattern) != nullptr)
            folder = pattern;
        std::string error;
        store = blendrix::SqlitePreferenceStore::Open(folder + "/prefs.sqlite3", error);
        if (store) {
            // A store of the size a player's install reaches: skins, counters, run saves.
            for (int i = 0; i < 200; ++i)
                store->SetInt("unlockedSkin" + std::to_string(i), 1);
            store->SetString("gameDataClassic", std::string(2000, 'x'));
        }
    }
    ~BenchStore() {
        // The store must close its database before the folder that holds it is removed.
        store.reset();
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }
    std::string folder;
    std::unique_ptr<blendrix::SqlitePreferenceStore> store;
};

void BM_PreferenceWrite(benchmark::State& state) {
    BenchStore b;
    // Open leaves store null on failure, so the benchmark reports the error and returns before the
    // loop would use it.
    if (!b.store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    int diamonds = 150;
    for (auto _ : state)
        b.store->SetInt("diamond", ++diamonds);
}
BENCHMARK(BM_PreferenceWrite);

void BM_PreferenceRead(benchmark::State& state) {
    BenchStore b;
    if (!b.store) {
        state.SkipWithError("cannot open the store");
        return;
    }
    // Stored first so that the timed reads look up a key that exists, instead of measuring the
    // fallback to the default.
    b.store->SetInt("diamond", 150);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.store->GetInt("diamond", 150));
}
BENCHMARK(BM_PreferenceRead);

}  // namespace
