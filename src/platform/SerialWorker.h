#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace blendrix {

// One thread that runs jobs in the order they were posted, for a driver's network calls.
// The destructor sets Cancelled(), drops the jobs that have not started and waits for the
// one that has (a transfer watching Cancelled() ends within tens of milliseconds).
class SerialWorker {
public:
    using Job = std::function<void()>;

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
    std::deque<Job> jobs;
    std::atomic<bool> cancelled{false};
    std::thread thread;  // last: it starts once the rest exists
};

}  // namespace blendrix
