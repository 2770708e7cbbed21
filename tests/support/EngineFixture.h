/*
 * Gives each test its own engine and scene and lets it step time by frames or seconds. Log
 * messages go to `logged`, where Logged looks for an exact line. The log sink is global, so the
 * destructor puts the former one back.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"

// A fresh engine on a manual 60 fps clock and an empty scene for every test.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        auto clock = std::make_unique<engine::ManualClock>(60);
        // The engine takes ownership of the clock; this bare pointer stays valid only as long as
        // `eng` does.
        clockPtr = clock.get();
        eng = std::make_unique<engine::Engine>(std::move(clock), 1234);
        eng->SetScene(std::make_unique<engine::Scene>("Test"));
        previousSink = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
        engine::Log::SetEnabled(false);
    }
    ~EngineFixture() override {
        // Must happen before the members die, because the installed sink writes into `logged`.
        engine::Log::SetSink(std::move(previousSink));
        engine::Log::SetEnabled(true);
    }

    engine::Scene& scene() { return eng->scene(); }
    engine::GameObject* Make(const std::string& name) { return scene().CreateObject(name); }
    void Frames(int n) { eng->RunFrames(n); }
    void Seconds(double s) { eng->RunFor(s); }
    bool Logged(const std::string& line) const {
        for (const auto& l : logged) {
            if (l == line)
                return true;
        }
        return false;
    }

    engine::ManualClock* clockPtr = nullptr;
    std::unique_ptr<engine::Engine> eng;
    std::vector<std::string> logged;
    engine::Log::Sink previousSink;
};
