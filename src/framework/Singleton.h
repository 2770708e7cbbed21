#pragma once

#include <memory>

#include "engine/Engine.h"

namespace blendrix {

// A plain (non-scene) singleton, created on first access. It lives in the engine's
// globals, so it is reset with the engine and no state leaks between tests. T may keep
// its constructor private and befriend Singleton<T>.
template <class T>
class Singleton {
public:
    // Null only when no engine runs.
    static T* instance() {
        engine::Engine* eng = engine::Engine::TryGet();
        if (eng == nullptr)
            return nullptr;
        Slot& slot = eng->Globals<Slot>();
        if (!slot.value)
            slot.value.reset(new T());
        return slot.value.get();
    }
    static T* I() { return instance(); }

protected:
    Singleton() = default;

private:
    struct Slot {
        std::unique_ptr<T> value;
    };
};

}  // namespace blendrix
