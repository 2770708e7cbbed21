#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/BlockTemplates.h"
#include "app/GameSceneBuilder.h"
#include "app/TutorialTemplate.h"
#include "data/GameData.h"
#include "engine/AudioBackend.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "game/Block.h"
#include "game/GPoolManager.h"
#include "game/GameManager.h"
#include "platform/MemoryPreferenceStore.h"
#include "presentation/SkinLoader.h"

// The real game scene on a manual 60 fps clock, with an in-memory store.
class GameFixture : public ::testing::Test {
protected:
    explicit GameFixture(uint64_t seed = 7) {
        auto clock = std::make_unique<engine::ManualClock>(60);
        eng = std::make_unique<engine::Engine>(std::move(clock), seed);
        // GameData is pointed at the fixture's own store, so saved values do not carry over from
        // one test to the next.
        blendrix::GameData::UseStore(&store);
        previousSink = engine::Log::SetSink(
            [this](engine::LogLevel, std::string_view m) { logged.emplace_back(m); });
        // Captured lines are still expected while logging is off: ShareAndPolicyTest reads them
        // from `logged`.
        engine::Log::SetEnabled(false);
        skins = blendrix::SkinLoader::LoadFolder(BLENDRIX_ASSET_DIR "/skins");
        templates = blendrix::MakeBlockTemplates();
        tutorialHand = blendrix::MakeTutorialHandTemplate();
    }
    ~GameFixture() override {
        // The engine goes first, while the store, the prefabs and the sink's `logged` still exist
        // for whatever its teardown touches. Left to member order, `logged` would be destroyed
        // before it.
        eng.reset();
        engine::Log::SetSink(std::move(previousSink));
        engine::Log::SetEnabled(true);
    }

    // Builds the scene and runs its first frame (Start).
    void Open(bool tutorialDone = true) {
        // Written before the scene is built, so the scene already finds it when it starts.
        if (tutorialDone)
            store.SetInt("finishTutorial", 1);
        // The hand is passed as a bare pointer and stays owned by the fixture.
        eng->SetScene(blendrix::BuildGameScene(templates, tutorialHand.get(), skins));
        Frames(1);
    }

    // Builds the scene on a stored run of the current mode (a document as the game writes
    // it, members left out count as absent) and runs its first frame: the run is restored.
    void OpenWithStoredRun(const std::string& document) {
        store.SetString("gameDataClassic", document);
        Open();
    }

    blendrix::GameManager& gm() { return *blendrix::GameManager::instance(); }
    const blendrix::ShootManager& shooter() { return gm().Run().Queue(); }
    void Frames(int n) { eng->RunFrames(n); }
    void Wait(double seconds) { eng->RunFor(seconds); }

    engine::Vec2 ColumnPoint(int col) {
        return engine::Camera::main()->WorldToScreenPoint(
            {blendrix::GameManager::GetBlockX(col), 0, 0});
    }
    void Tap(int col) {
        const engine::Vec2 p = ColumnPoint(col);
        eng->input.QueuePointer(engine::PointerPhase::Down, p);
        Frames(1);
        eng->input.QueuePointer(engine::PointerPhase::Up, p);
        Frames(1);
    }
    // The first tap of a run, and the sign's animation.
    void StartPlaying() {
        Tap(0);
        Wait(0.5);
    }
    // Puts a block of `value` straight into a cell, as a settled board would hold it.
    blendrix::Block* Put(int col, int row, int value) { return gm().PlaceBlock(col, row, value); }
    // Makes the block about to be shot carry `value`.
    void SetCurrent(int value) { gm().SetCurrentValue(value); }
    // Shoots the current block into `col` and waits for the chain to settle.
    void ShootAndSettle(int col, double seconds = 4) {
        Tap(col);
        Wait(seconds);
    }
    std::vector<int> Column(int col) {
        std::vector<int> v;
        for (int row = 0; row < blendrix::Constant::MAX_ROW; ++row) {
            const blendrix::Cell& c = gm().GetBoard().At(col, row);
            v.push_back(c.filled ? c.num : 0);
        }
        while (!v.empty() && v.back() == 0)
            v.pop_back();
        return v;
    }
    std::vector<std::string>& Sounds() {
        return static_cast<engine::RecordingAudio&>(eng->audio()).played;
    }
    bool Logged(const std::string& line) const {
        for (const auto& l : logged) {
            if (l == line)
                return true;
        }
        return false;
    }

    blendrix::MemoryPreferenceStore store;
    std::vector<blendrix::SkinProperty> skins;
    blendrix::BlockTemplates templates;
    std::unique_ptr<engine::Prefab> tutorialHand;
    std::unique_ptr<engine::Engine> eng;
    std::vector<std::string> logged;
    engine::Log::Sink previousSink;
};
