#pragma once

#include "engine/Component.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace blendrix {

// Tells the player, once, that progress will not be kept: the preference store has
// found it cannot write (a read-only data folder, a full disk, a file that could not be
// opened). The store keeps working from memory, so the game itself goes on.
class ProgressNotice : public engine::Component {
public:
    static constexpr const char* TITLE = "Your progress will not be kept";
    static constexpr const char* DETAIL = "The game cannot write to its data folder";
    // The folder could not be locked: another game may be using it.
    static constexpr const char* DETAIL_UNLOCKED = "The game cannot lock its data folder";
    static constexpr float SHOW_SECONDS = 4.0f;

    // A top-most canvas with the hidden notice and its watcher.
    static ProgressNotice* Build(engine::Scene& scene, const char* detail = DETAIL);

    void Update() override;
    int64_t WakeInMicros(const engine::TimeState& time) const override;
    bool HasShown() const { return shown; }

    engine::GameObject* panel = nullptr;

private:
    bool shown = false;
    float remaining = 0;
};

}  // namespace blendrix
