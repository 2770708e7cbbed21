// The remote configuration document, fetched and read through the real service.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/FirebaseRemoteConfigMgr.h"

using blendrix::FirebaseRemoteConfigMgr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The process id keeps fuzzers running in parallel from overwriting each other's document.
    // Within a process the same file is rewritten for each input.
    static const std::string file = (std::filesystem::temp_directory_path() /
                                     ("blendrix-fuzz-remote-" + std::to_string(getpid()) + ".json"))
                                        .string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything can fetch the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    engine::Log::SetEnabled(false);
    // A new engine and scene for each input, unlike the targets that keep one game for the whole
    // run.
    auto eng = std::make_unique<engine::Engine>(std::make_unique<engine::ManualClock>(60), 1);
    eng->SetScene(std::make_unique<engine::Scene>("Launch"));
    // Set before the component exists, so the source is in place whenever its fetch begins.
    FirebaseRemoteConfigMgr::SetSource(file);
    eng->scene().CreateObject("RemoteConfig")->AddComponent<FirebaseRemoteConfigMgr>();
    // Real time, not the manual clock: the loop below runs no engine frames, so the fetch has to
    // finish without one.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!FirebaseRemoteConfigMgr::IsFinish()) {
        if (std::chrono::steady_clock::now() > until)
            __builtin_trap();  // the fetch must always report
        std::this_thread::yield();
    }
    const FirebaseRemoteConfigMgr::Fields& f = FirebaseRemoteConfigMgr::Values();
    // The timings and the discount must stay usable numbers.
    for (float v : {f.adBreakCooldownTime, f.boosterDiscountPercent, f.activeFromAFKDuration,
                    f.afkDuration}) {
        // Traps on NaN and on either infinity. A negative or very large finite number passes.
        if (!std::isfinite(v))
            __builtin_trap();
    }
    eng.reset();
    return 0;
}
