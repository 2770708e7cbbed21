/*
 * Passes jobs from enqueue to the worker threads in arrival order. One mutex guards the deque and
 * the stop flag; enqueue waits on hasRoom, Work on hasWork, and shutdown wakes both before it
 * joins the threads.
 */
#include "BoundedTaskQueue.h"

#include <algorithm>

namespace blendrix::server {

BoundedTaskQueue::BoundedTaskQueue(int workers, int queued)
    : capacity(static_cast<std::size_t>(std::max(1, queued))) {
    for (int i = 0; i < std::max(1, workers); ++i)
        threads.emplace_back(&BoundedTaskQueue::Work, this);
}

BoundedTaskQueue::~BoundedTaskQueue() {
    shutdown();
}

void BoundedTaskQueue::enqueue(std::function<void()> fn) {
    std::unique_lock lock(mutex);
    hasRoom.wait(lock, [&] { return jobs.size() < capacity || stopping; });
    if (stopping)
        return;  // the server is closing; the listener drops the connection
    jobs.push_back(std::move(fn));
    hasWork.notify_one();
}

void BoundedTaskQueue::shutdown() {
    {
        std::lock_guard lock(mutex);
        if (stopping && threads.empty())
            return;
        stopping = true;
    }
    hasWork.notify_all();
    hasRoom.notify_all();
    // Joined without holding the mutex, because a worker needs it to take the remaining jobs and
    // to leave.
    for (std::thread& t : threads) {
        if (t.joinable())
            t.join();
    }
    threads.clear();
}

void BoundedTaskQueue::Work() {
    for (;;) {
        std::function<void()> fn;
        {
            std::unique_lock lock(mutex);
            hasWork.wait(lock, [&] { return !jobs.empty() || stopping; });
            // Stopping alone does not end a worker: jobs queued before shutdown are still run.
            if (jobs.empty())
                return;
            fn = std::move(jobs.front());
            jobs.pop_front();
            hasRoom.notify_one();
        }
        fn();
    }
}

}  // namespace blendrix::server
