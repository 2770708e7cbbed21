#pragma once

#include <string>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {

// Plays loaded clips on voices. The SDL backend plays them; the headless one
// remembers what was asked for, which is how tests hear the game.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The game asked for an effect by name (after its own mute check).
    virtual void EffectRequested(const std::string& /*name*/, float /*volume*/) {}

    // Every .wav and .ogg file of `folder`, named after the file without its extension.
    // Files that cannot be read are logged and left out.
    virtual std::vector<AudioClip> LoadFolder(const std::string& folder) = 0;

    // Starts `clip` once at `volume` (0..1); returns a voice id, or 0 when nothing plays.
    virtual int Play(const AudioClip& clip, float volume) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void Stop(int voice) = 0;

    // The global pause (while an ad shows): every voice holds, new ones start held.
    virtual void SetGlobalPause(bool paused) = 0;
    virtual bool GlobalPaused() const = 0;

    virtual void StopAll() {}
};

// Headless audio: clip lengths come from the files' headers, nothing is heard.
class RecordingAudio final : public AudioBackend {
public:
    struct Voice {
        std::string clip;
        float volume = 0;
        bool paused = false;
        bool stopped = false;
    };

    void EffectRequested(const std::string& name, float /*volume*/) override {
        played.push_back(name);
    }
    std::vector<AudioClip> LoadFolder(const std::string& folder) override;
    int Play(const AudioClip& clip, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void SetGlobalPause(bool paused) override { globalPause = paused; }
    bool GlobalPaused() const override { return globalPause; }
    void StopAll() override;

    // True while the voice would be heard: started, not stopped, not held by either pause.
    bool Audible(int voice) const;

    std::vector<std::string> played;  // every effect the game asked for
    std::vector<Voice> voices;        // every clip started; voice id = index + 1

private:
    Voice* Find(int voice);
    bool globalPause = false;
};

}  // namespace engine
