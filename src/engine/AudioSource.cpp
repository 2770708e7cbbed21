#include "engine/AudioSource.h"

#include "engine/AudioBackend.h"
#include "engine/Engine.h"

namespace engine {

void AudioSource::Play() {
    AudioBackend& audio = Engine::Get().audio();
    if (voice_ != 0)
        audio.Stop(voice_);
    voice_ = audio.Play(clip, volume);
}

void AudioSource::Pause() {
    if (voice_ != 0)
        Engine::Get().audio().Pause(voice_);
}

void AudioSource::UnPause() {
    if (voice_ != 0)
        Engine::Get().audio().Resume(voice_);
}

void AudioSource::OnDestroy() {
    // The engine may already be going when its last scene is torn down.
    if (voice_ != 0 && Engine::TryGet() != nullptr)
        Engine::Get().audio().Stop(voice_);
    voice_ = 0;
}

}  // namespace engine
