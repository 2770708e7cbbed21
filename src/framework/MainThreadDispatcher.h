#pragma once

#include <memory>

#include "framework/DispatchQueue.h"
#include "framework/SingletonMono.h"

namespace blendrix {

// Runs work posted by other threads (network replies, store callbacks) on the main
// thread. Workers never touch the scene or the engine: hand them Queue(), taken on the
// main thread, and let them Enqueue there. The queue is drained once per frame in Update,
// in arrival order; actions posted while draining run in the next frame. Actions still
// queued when the scene ends are dropped.
class MainThreadDispatcher : public SingletonMono<MainThreadDispatcher> {
public:
    MainThreadDispatcher();
    ~MainThreadDispatcher() override;

    std::shared_ptr<DispatchQueue> Queue() const { return queue; }
    // Main thread only (it looks up the scene's dispatcher, creating it if need be).
    static void Enqueue(DispatchQueue::Action action);

    void Update() override;
    int64_t WakeInMicros(const engine::TimeState& time) const override;
    void OnDestroy() override;

private:
    std::shared_ptr<DispatchQueue> queue;
};

}  // namespace blendrix
