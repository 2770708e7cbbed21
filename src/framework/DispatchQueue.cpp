/*
 * Passes actions between threads through a list guarded by one mutex. Enqueue appends and then
 * signals the wake hook, TakeAll hands the list over, and Close empties it and refuses later
 * posts.
 */
#include "framework/DispatchQueue.h"

#include <atomic>
#include <utility>

namespace blendrix {

namespace {
std::atomic<void (*)()> wakeHook{nullptr};
}

void DispatchQueue::SetWakeHook(void (*hook)()) {
    wakeHook.store(hook, std::memory_order_release);
}

bool DispatchQueue::Enqueue(Action action) {
    if (!action)
        return false;
    {
        std::lock_guard lock(mutex);
        if (closed)
            return false;
        actions.push_back(std::move(action));
    }
    // Runs after the lock is released, so the hook may use this queue without deadlocking.
    if (void (*hook)() = wakeHook.load(std::memory_order_acquire))
        hook();
    return true;
}

void DispatchQueue::TakeAll(std::vector<Action>& out) {
    std::lock_guard lock(mutex);
    // Swapping avoids moving each action, but would put the caller's earlier ones into the queue
    // if `out` held some.
    if (out.empty()) {
        out.swap(actions);
        return;
    }
    for (Action& a : actions)
        out.push_back(std::move(a));
    actions.clear();
}

void DispatchQueue::Close() {
    std::vector<Action> dropped;
    {
        std::lock_guard lock(mutex);
        closed = true;
        dropped.swap(actions);
    }
    // `dropped` dies here, outside the lock: captured objects may post or lock on destruction.
}

bool DispatchQueue::IsClosed() const {
    std::lock_guard lock(mutex);
    return closed;
}

size_t DispatchQueue::PendingCount() const {
    std::lock_guard lock(mutex);
    return actions.size();
}

}  // namespace blendrix
