/*
 * Forwards the global sound pause to the engine's audio backend; with no engine, setting it does
 * nothing and reading it gives false.
 */
#include "engine/AudioListener.h"

#include "engine/AudioBackend.h"
#include "engine/Engine.h"

namespace engine {

void AudioListener::SetPause(bool paused) {
    if (Engine* e = Engine::TryGet())
        e->audio().SetGlobalPause(paused);
}

bool AudioListener::IsPaused() {
    Engine* e = Engine::TryGet();
    return e != nullptr && e->audio().GlobalPaused();
}

}  // namespace engine
