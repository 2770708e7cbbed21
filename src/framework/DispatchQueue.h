#pragma once

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace blendrix {

// The thread-safe half of MainThreadDispatcher: the only thing a worker thread may
// touch. One mutex guards the list. Once closed (its scene ended) it drops what it
// holds and refuses new actions, so a late worker cannot reach a dead scene.
class DispatchQueue {
public:
    using Action = std::function<void()>;

    // Any thread. False, and the action dropped, when the queue is closed or `action` empty.
    bool Enqueue(Action action);
    // Moves every queued action into `out` (appended in arrival order).
    void TakeAll(std::vector<Action>& out);
    void Close();
    bool IsClosed() const;
    size_t PendingCount() const;
    // Called (on the posting thread) after each action queued, so a main loop asleep
    // between frames wakes for it. Null: none.
    static void SetWakeHook(void (*hook)());

private:
    mutable std::mutex mutex;
    std::vector<Action> actions;
    bool closed = false;
};

}  // namespace blendrix
