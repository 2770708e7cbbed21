#include "services/AudioSystem.h"

#include "data/GameData.h"
#include "engine/AudioBackend.h"
#include "engine/Engine.h"

namespace blendrix {

void AudioSystem::Init() {}

void AudioSystem::playEffect(const std::string& name, float volume) {
    if (GameData::GetIsMute() || engine::Engine::Get().SoundPaused())
        return;
    engine::Engine::Get().audio().PlayEffect(name, volume);
}

}  // namespace blendrix
