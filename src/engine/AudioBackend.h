#pragma once

#include <string>
#include <vector>

namespace engine {

// Plays sound effects by name. The SDL backend plays them; the headless one
// remembers what was asked for, which is how tests hear the game.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void PlayEffect(const std::string& name, float volume) = 0;
    virtual void StopAll() {}
    // Holds or resumes whatever is playing (the engine's global sound pause).
    virtual void SetPaused(bool /*paused*/) {}
};

class RecordingAudio final : public AudioBackend {
public:
    void PlayEffect(const std::string& name, float /*volume*/) override { played.push_back(name); }
    void StopAll() override {}
    std::vector<std::string> played;
};

}  // namespace engine
