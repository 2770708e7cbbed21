#pragma once

#include "engine/AudioClip.h"
#include "engine/Component.h"

namespace engine {

// Plays one clip for its object; the voice stops when the object goes.
class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;

    void Play();
    void Pause();
    void UnPause();
    int voice() const { return voice_; }

    void OnDestroy() override;

private:
    int voice_ = 0;
};

}  // namespace engine
