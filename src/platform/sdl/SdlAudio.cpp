/*
 * Plays loaded sound clips on SDL_mixer channels and hands out voice numbers to control them.
 * LoadFolder turns files into chunks, and a clip's handle is the index Play uses to find its chunk
 * again. Play records a new voice number on a free channel, and Pause, Resume and Stop look that
 * number up through ChannelOf, so a voice that has ended is ignored. A pause of one voice and the
 * global pause are tracked apart, and a channel runs only when neither holds it.
 */
#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/AudioFolder.h"
#include "engine/Log.h"

namespace engine {

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio device (") + SDL_GetError() + "); sound is off");
        return;
    }
    // Kept apart from open, so the destructor still shuts the subsystem down when opening the
    // mixer fails below.
    subsystemStarted = true;
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("cannot open audio (") + Mix_GetError() + "); sound is off");
        return;
    }
    open = true;
    Mix_AllocateChannels(CHANNELS);
}

SdlAudio::~SdlAudio() {
    if (open) {
        // Channels stop before their chunks are freed, and the chunks go while the mixer is still
        // open.
        Mix_HaltChannel(-1);
        for (Mix_Chunk* chunk : chunks)
            Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
    if (subsystemStarted) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

// Seconds of sound, from the byte count and the opened device format, to which SDL_mixer converts
// chunks on loading. At 44100 Hz, stereo, 16 bits, a second takes 176400 bytes, so 352800 bytes
// last 2 seconds. Gives 0 when the format cannot be queried.
float SdlAudio::LengthOf(const Mix_Chunk& chunk) const {
    int freq = 0;
    int channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&freq, &format, &channels) == 0 || freq <= 0 || channels <= 0)
        return 0;
    const int bytes = SDL_AUDIO_BITSIZE(format) / 8;
    if (bytes <= 0)
        return 0;
    return static_cast<float>(double(chunk.alen) / (double(freq) * channels * bytes));
}

std::vector<AudioClip> SdlAudio::LoadFolder(const std::string& folder) {
    std::vector<AudioClip> clips;
    if (!open)
        return clips;
    for (const auto& [name, path] : AudioFolder::List(folder)) {
        int handle = -1;
        if (auto it = loadedPaths.find(path); it != loadedPaths.end()) {
            handle = it->second;
        } else {
            Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
            if (chunk == nullptr) {
                Log::Warning("Sound " + path + " cannot be read (" + Mix_GetError() +
                             "); left out");
                continue;
            }
            // Chunks are only appended until the destructor, so a handle stays valid for the life
            // of this object.
            handle = static_cast<int>(chunks.size());
            chunks.push_back(chunk);
            loadedPaths.emplace(path, handle);
        }
        clips.push_back(AudioClip{name, LengthOf(*chunks[static_cast<size_t>(handle)]), handle});
    }
    return clips;
}

// Finds the channel still playing a voice, or -1. A finished voice leaves its number in
// channelVoice, hence the Mix_Playing test; a paused channel still counts as playing there.
int SdlAudio::ChannelOf(int voice) const {
    if (voice <= 0)
        return -1;
    for (int channel = 0; channel < CHANNELS; ++channel) {
        if (channelVoice[static_cast<size_t>(channel)] == voice && Mix_Playing(channel) != 0)
            return channel;
    }
    return -1;
}

int SdlAudio::Play(const AudioClip& clip, float volume) {
    if (!open || clip.handle < 0 || clip.handle >= static_cast<int>(chunks.size()))
        return 0;
    // A volume that is not finite plays silent. Otherwise 0.5 becomes 64 of SDL_mixer's 128 steps.
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    // The volume goes on the channel before it starts, so no sample plays loud.
    for (int channel = 0; channel < CHANNELS; ++channel) {
        if (Mix_Playing(channel) != 0)
            continue;
        Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
        if (Mix_PlayChannel(channel, chunks[static_cast<size_t>(clip.handle)], 0) < 0)
            return 0;
        // A sound started during the global pause takes its channel and voice now but waits for
        // the pause to end.
        if (globalPause)
            Mix_Pause(channel);
        const auto c = static_cast<size_t>(channel);
        // The previous voice on this channel may have been stopped while held; its mark must not
        // keep the new one paused.
        heldByVoice[c] = false;
        channelVoice[c] = nextVoice++;
        return channelVoice[c];
    }
    return 0;  // every channel busy: a dropped effect is better than a cut one
}

void SdlAudio::Pause(int voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    heldByVoice[static_cast<size_t>(channel)] = true;
    Mix_Pause(channel);
}

void SdlAudio::Resume(int voice) {
    const int channel = ChannelOf(voice);
    if (channel < 0)
        return;
    heldByVoice[static_cast<size_t>(channel)] = false;
    // Under the global pause only the hold is cleared; SetGlobalPause(false) then starts the
    // channel.
    if (!globalPause)
        Mix_Resume(channel);
}

void SdlAudio::Stop(int voice) {
    const int channel = ChannelOf(voice);
    if (channel >= 0)
        Mix_HaltChannel(channel);
}

void SdlAudio::SetGlobalPause(bool paused) {
    // Recorded even without a device, so GlobalPaused answers the same either way.
    globalPause = paused;
    if (!open)
        return;
    for (int channel = 0; channel < CHANNELS; ++channel) {
        if (paused)
            Mix_Pause(channel);
        else if (!heldByVoice[static_cast<size_t>(channel)])
            Mix_Resume(channel);
    }
}

void SdlAudio::StopAll() {
    if (open)
        Mix_HaltChannel(-1);
}

}  // namespace engine
