#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: clips are decoded whole when their folder is loaded and play
// on a fixed set of channels. Without an audio device it stays silent.
class SdlAudio final : public AudioBackend {
public:
    static constexpr int CHANNELS = 16;

    SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;
    ~SdlAudio() override;

    std::vector<AudioClip> LoadFolder(const std::string& folder) override;
    int Play(const AudioClip& clip, float volume) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void Stop(int voice) override;
    void SetGlobalPause(bool paused) override;
    bool GlobalPaused() const override { return globalPause; }
    void StopAll() override;
    bool Available() const { return open; }

private:
    int ChannelOf(int voice) const;
    float LengthOf(const Mix_Chunk& chunk) const;

    bool subsystemStarted = false;
    bool open = false;
    bool globalPause = false;
    std::vector<Mix_Chunk*> chunks;                    // indexed by a clip's handle
    std::unordered_map<std::string, int> loadedPaths;  // path -> handle, so reloading is free
    std::array<int, CHANNELS> channelVoice{};          // the voice on each channel
    std::array<bool, CHANNELS> heldByVoice{};          // paused on its own, not by the global pause
    int nextVoice = 1;
};

}  // namespace engine
