#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/AudioClip.h"

namespace engine {
class GameObject;
}

namespace blendrix {

// Sound effects by name. Each effect is a throw-away scene object under "sfx" whose
// sfxCtrl plays the clip once and removes itself; the player's mute switch silences
// every new effect. The one instance lives with the engine, so tests start clean.
class AudioSystem {
public:
    std::unordered_map<std::string, engine::AudioClip> allMusic;  // keyed by asset name
    engine::GameObject* sfxGo = nullptr;                          // parent of live effects
    std::vector<engine::GameObject*> sfxs;                        // the live effect objects

    static AudioSystem& instance();

    // Where the "Musics" folder is; the app sets it before the game scene starts.
    static void UseFolder(std::string folder);
    static const std::string& Folder();

    static void Init();
    static void playEffect(const std::string& sound, float volume = 1.0f);
    static void PlayOneShotEffect(const std::string& sound);
    static void PauseSound();
    static void ResumeSound();
    static void RemoveEffect(engine::GameObject* effect);

private:
    static engine::GameObject* Parent();
};

}  // namespace blendrix
