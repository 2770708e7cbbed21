#pragma once

#include <string>
#include <unordered_map>

#include "engine/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound effects through SDL_mixer: `<assetDir>/sounds/<name>.wav` (or .ogg),
// loaded on first use. Without an audio device it stays silent.
class SdlAudio final : public AudioBackend {
public:
    static constexpr int CHANNELS = 16;

    explicit SdlAudio(std::string assetDir);
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    void PlayEffect(const std::string& name, float volume) override;
    void StopAll() override;
    void SetPaused(bool paused) override;
    bool Available() const { return open; }

private:
    Mix_Chunk* Load(const std::string& name);

    std::string assetDir;
    bool subsystemStarted = false;
    bool open = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks;
};

}  // namespace engine
