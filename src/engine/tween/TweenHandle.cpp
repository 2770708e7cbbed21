/*
 * Looks the id up in the active scene's manager on every call, so a handle holds no pointer that
 * could dangle; without an engine, a scene or a match, the calls do nothing.
 */
#include "engine/tween/TweenHandle.h"

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine {

Tween* TweenHandle::Resolve() const {
    if (id == 0)
        return nullptr;
    Engine* engine = Engine::TryGet();
    if (engine == nullptr || engine->activeScene() == nullptr)
        return nullptr;
    return engine->scene().tweens().Find(id);
}

bool TweenHandle::IsActive() const {
    const Tween* t = Resolve();
    // Find can still return an ended tween awaiting destruction.
    return t != nullptr && t->IsActive();
}

void TweenHandle::Kill(bool complete) const {
    if (Tween* t = Resolve())
        t->Kill(complete);
}

void TweenHandle::Complete() const {
    if (Tween* t = Resolve())
        t->Complete();
}

}  // namespace engine
