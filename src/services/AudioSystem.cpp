/*
 * Plays each sound effect through its own short-lived scene object. Init loads the folder's clips
 * into a map by name; playEffect then adds a child under the shared "sfx" object, hands its
 * controller the clip and lists the child so that pause and resume can reach it. The parent
 * belongs to the scene while the system belongs to the engine, so a marker component clears the
 * pointer and the list when the parent is destroyed. A folder must be chosen before Init to have
 * its sounds loaded.
 */
#include "services/AudioSystem.h"

#include <algorithm>

#include "data/GameData.h"
#include "engine/AudioBackend.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "services/sfxCtrl.h"

namespace blendrix {

namespace {
std::string& FolderSetting() {
    // A function static rather than an engine global, so the chosen folder stays set when the
    // engine instance changes.
    static std::string folder = BLENDRIX_MUSIC_DIR;
    return folder;
}

// Marks the "sfx" parent, so a torn-down scene does not leave the system pointing at it.
class SfxParent final : public engine::Component {
public:
    void OnDestroy() override {
        AudioSystem& audio = AudioSystem::instance();
        // Init may already have put a new parent in place when the old one is torn down; the check
        // keeps the old one from wiping its successor.
        if (audio.sfxGo == &gameObject()) {
            audio.sfxGo = nullptr;
            audio.sfxs.clear();
        }
    }
};
}  // namespace

AudioSystem& AudioSystem::instance() {
    return engine::Engine::Get().Globals<AudioSystem>();
}

void AudioSystem::UseFolder(std::string folder) {
    FolderSetting() = std::move(folder);
}

const std::string& AudioSystem::Folder() {
    return FolderSetting();
}

void AudioSystem::Init() {
    AudioSystem& self = instance();
    self.allMusic.clear();
    for (engine::AudioClip& clip : engine::Engine::Get().audio().LoadFolder(Folder())) {
        // Copied first because the clip is moved into the map, and the warning still needs the
        // name.
        const std::string name = clip.name;
        if (!self.allMusic.emplace(name, std::move(clip)).second)
            engine::Log::Warning("Two sounds named \"" + name + "\" in " + Folder() +
                                 "; the second is left out");
    }
    if (self.sfxGo != nullptr && !self.sfxGo->IsDestroyed())
        self.sfxGo->scene().Destroy(self.sfxGo);
    self.sfxGo = nullptr;
    self.sfxs.clear();
    // Called for its side effect: it creates the new "sfx" object at once.
    Parent();
}

engine::GameObject* AudioSystem::Parent() {
    AudioSystem& self = instance();
    if (self.sfxGo == nullptr || self.sfxGo->IsDestroyed()) {
        self.sfxGo = engine::Engine::Get().scene().CreateObject("sfx");
        self.sfxGo->AddComponent<SfxParent>();
        // Listed effects were children of the lost parent, so their pointers must not be kept.
        self.sfxs.clear();
    }
    return self.sfxGo;
}

void AudioSystem::playEffect(const std::string& sound, float volume) {
    if (GameData::GetIsMute())
        return;
    // Reported before the lookup, so the backend also hears of names that have no clip, but not of
    // muted requests.
    engine::Engine::Get().audio().EffectRequested(sound, volume);
    engine::GameObject* parent = Parent();
    // Not the bare sound name: screens find their own objects by names like "TapToPlay".
    engine::GameObject* go = parent->scene().CreateObject("sfx " + sound, &parent->transform());
    auto* ctrl = go->AddComponent<sfxCtrl>();
    AudioSystem& self = instance();
    if (auto it = self.allMusic.find(sound); it != self.allMusic.end())
        ctrl->sfx = it->second;
    else
        engine::Log::Warning("No sound named \"" + sound + "\"; nothing plays");
    ctrl->volume = volume;
    self.sfxs.push_back(go);
}

void AudioSystem::PlayOneShotEffect(const std::string& sound) {
    if (!GameData::GetIsMute())
        playEffect(sound, 1);
}

void AudioSystem::PauseSound() {
    if (GameData::GetIsMute())
        return;
    // Walks a copy, since an effect that removes itself during the call would change the list
    // under the loop.
    for (engine::GameObject* go : std::vector<engine::GameObject*>(instance().sfxs)) {
        if (auto* ctrl = go->GetComponent<sfxCtrl>())
            ctrl->Pause();
    }
}

void AudioSystem::ResumeSound() {
    if (GameData::GetIsMute())
        return;
    for (engine::GameObject* go : std::vector<engine::GameObject*>(instance().sfxs)) {
        if (auto* ctrl = go->GetComponent<sfxCtrl>())
            ctrl->Resume();
    }
}

void AudioSystem::RemoveEffect(engine::GameObject* effect) {
    auto& list = instance().sfxs;
    // An effect that is no longer listed is simply ignored.
    list.erase(std::remove(list.begin(), list.end(), effect), list.end());
}

}  // namespace blendrix
