#pragma once

#include <optional>

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {
class AudioSource;
}

namespace blendrix {

// One playing effect: plays its clip once and removes its object after twice the
// clip's length of game time (so effects started on a frozen board wait for it).
class sfxCtrl : public engine::Component {
public:
    std::optional<engine::AudioClip> sfx;  // none when the name was not found
    float volume = 1;
    float totalTime = 0;
    float curTime = 0;
    bool isPause = false;
    engine::AudioSource* AS = nullptr;

    void Pause();
    void Resume();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Discard();
};

}  // namespace blendrix
