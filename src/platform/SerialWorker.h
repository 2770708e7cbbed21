#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace blendrix {

// One thread that runs jobs in the order they were posted, for a driver's network calls.
// The destructor drops the jobs that have not started and gives the one that has up to
// GRACE_MS to end (a score posted as the game closes still goes); then it sets Cancelled(),
// which a transfer watches, and waits for it.
class SerialWorker {
public:
    using Job = std::function<void()>;
    static constexpr int GRACE_MS = 1000;

    SerialWorker();
    ~SerialWorker();
    SerialWorker(const SerialWorker&) = delete;
    SerialWorker& operator=(const SerialWorker&) = delete;

    // Any thread.
    void Post(Job job);
    const std::atomic<bool>& Cancelled() const { return cancelled; }

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<Job> jobs;
    bool stopping = false;
    bool busy = false;
    std::atomic<bool> cancelled{false};
    std::thread thread;  // last: it starts once the rest exists
};

}  // namespace blendrix
