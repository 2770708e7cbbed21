/*
 * Runs actions from a shared DispatchQueue on the thread that calls Update. Posts arrive through
 * Enqueue or a queue handle, and both OnDestroy and the destructor close the queue.
 */
#include "framework/MainThreadDispatcher.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Log.h"

namespace blendrix {

MainThreadDispatcher::MainThreadDispatcher() : queue(std::make_shared<DispatchQueue>()) {}

MainThreadDispatcher::~MainThreadDispatcher() {
    // Workers may still share the queue after this object is gone; closing it makes their posts
    // return false.
    queue->Close();
}

void MainThreadDispatcher::Enqueue(DispatchQueue::Action action) {
    // Without a dispatcher the action is dropped.
    if (MainThreadDispatcher* d = instance())
        d->queue->Enqueue(std::move(action));
}

int64_t MainThreadDispatcher::WakeInMicros(const engine::TimeState& /*time*/) const {
    // Actions posted by the last batch count too, so they ask for the next frame without delay.
    return queue->PendingCount() > 0 ? 0 : engine::NO_WAKE;
}

void MainThreadDispatcher::Update() {
    // Only this frame's batch: whatever the actions post lands in the queue for next frame.
    std::vector<DispatchQueue::Action> batch;
    queue->TakeAll(batch);
    for (DispatchQueue::Action& action : batch) {
        // Caught per action, so one failure does not cost the rest of the batch.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("MainThreadDispatcher: action failed: ") + e.what());
        } catch (...) {
            engine::Log::Error("MainThreadDispatcher: action failed");
        }
    }
}

void MainThreadDispatcher::OnDestroy() {
    queue->Close();
}

}  // namespace blendrix
