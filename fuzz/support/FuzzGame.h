#pragma once

#include <memory>
#include <sstream>
#include <string>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "data/GameData.h"
#include "engine/Clock.h"
#include "engine/Log.h"
#include "platform/PreferenceStore.h"

// One game app for the whole fuzzing run, on the in-memory store and the manual clock;
// each input gets a freshly built game scene, so one input cannot steer the next.
class FuzzGame {
public:
    static FuzzGame& Get() {
        static FuzzGame game;
        return game;
    }

    // Empties the store, lets `prepare` write what the launch should read, builds the
    // game scene and runs the driver script (a shot or two, then a pause).
    template <class Prepare>
    void Launch(Prepare&& prepare, const char* script) {
        blendrix::PreferenceStore& store = blendrix::GameData::Store();
        for (const auto& [key, value] : store.List())
            store.DeleteKey(key);
        prepare(store);
        app->OpenScene();
        std::istringstream in(script);
        std::ostringstream out, err;
        blendrix::HeadlessDriver driver(app->engine(), out, err);
        if (driver.Run(in) != 0)
            __builtin_trap();  // the script is ours: it must always run
    }

private:
    FuzzGame() {
        engine::Log::SetEnabled(false);
        blendrix::Options options;
        options.headless = true;
        options.seed = 7;
        app = std::make_unique<blendrix::GameApp>(
            options, std::make_unique<engine::ManualClock>(blendrix::HeadlessDriver::FPS));
    }
    std::unique_ptr<blendrix::GameApp> app;
};
