#include "platform/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/Log.h"

namespace engine {

namespace {

// Names come from game data and become file names: keep them plain.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > 128)
        return false;
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-' || c == ' ';
        if (!ok)
            return false;
    }
    return true;
}

bool Exists(const std::string& path) {
    return std::ifstream(path, std::ios::binary).good();
}

}  // namespace

SdlAudio::SdlAudio(std::string assetDir) : assetDir(std::move(assetDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio device (") + SDL_GetError() + "); sound is off");
        return;
    }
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
        Mix_HaltChannel(-1);
        for (auto& [name, chunk] : chunks) {
            if (chunk != nullptr)
                Mix_FreeChunk(chunk);
        }
        Mix_CloseAudio();
    }
    if (subsystemStarted) {
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* SdlAudio::Load(const std::string& name) {
    auto it = chunks.find(name);
    if (it != chunks.end())
        return it->second;
    Mix_Chunk* chunk = nullptr;
    std::string problem = "no such file";
    if (!PlainName(name)) {
        problem = "not a plain name";
    } else {
        for (const char* ext : {".wav", ".ogg"}) {
            const std::string path = assetDir + "/sounds/" + name + ext;
            if (!Exists(path))
                continue;
            chunk = Mix_LoadWAV(path.c_str());
            if (chunk != nullptr)
                break;
            problem = Mix_GetError();
        }
    }
    if (chunk == nullptr)
        Log::Warning("sound '" + name + "' not played: " + problem + " in " + assetDir + "/sounds");
    chunks.emplace(name, chunk);
    return chunk;
}

void SdlAudio::PlayEffect(const std::string& name, float volume) {
    if (!open)
        return;
    Mix_Chunk* chunk = Load(name);
    if (chunk == nullptr)
        return;
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    if (v <= 0)
        return;
    // The volume goes on the channel before it starts, so no sample plays loud.
    for (int channel = 0; channel < CHANNELS; ++channel) {
        if (Mix_Playing(channel) != 0)
            continue;
        Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
        Mix_PlayChannel(channel, chunk, 0);
        return;
    }
    // Every channel busy: a dropped effect is better than a cut one.
}

void SdlAudio::StopAll() {
    if (open)
        Mix_HaltChannel(-1);
}

void SdlAudio::SetPaused(bool paused) {
    if (!open)
        return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

}  // namespace engine
