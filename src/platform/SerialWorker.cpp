/*
 * Feeds one thread from a locked queue: Post appends a job and wakes Run, which takes the oldest
 * and executes it with the mutex released, so posting never waits for a running job.
 */
#include "platform/SerialWorker.h"

#include <chrono>

namespace blendrix {

SerialWorker::SerialWorker() : thread(&SerialWorker::Run, this) {}

SerialWorker::~SerialWorker() {
    {
        std::unique_lock lock(mutex);
        stopping = true;
        jobs.clear();
        wake.notify_all();
        idle.wait_for(lock, std::chrono::milliseconds(GRACE_MS), [&] { return !busy; });
        cancelled = true;
    }
    thread.join();
}

void SerialWorker::Post(Job job) {
    {
        std::lock_guard lock(mutex);
        if (stopping)
            return;
        jobs.push_back(std::move(job));
    }
    wake.notify_one();
}

void SerialWorker::Run() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex);
            // Cleared under the lock the destructor waits with, so its grace wait ends as soon as
            // the running job returns.
            busy = false;
            idle.notify_all();
            wake.wait(lock, [&] { return stopping || !jobs.empty(); });
            if (stopping)
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
            busy = true;
        }
        job();
    }
}

}  // namespace blendrix
