/*
 * Keeps a plain, unowned backend pointer in the engine's globals; with no running engine to ask,
 * Current() gives null.
 */
#include "engine/render/OffscreenTarget.h"

#include "engine/Engine.h"

namespace engine {

void OffscreenTarget::Use(Engine& engine, RenderBackend* backend) {
    engine.Globals<OffscreenTarget>().backend = backend;
}

RenderBackend* OffscreenTarget::Current() {
    Engine* engine = Engine::TryGet();
    return engine != nullptr ? engine->Globals<OffscreenTarget>().backend : nullptr;
}

}  // namespace engine
