#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace blendrix::server {

// The HTTP server's connections: a fixed number of worker threads and a bounded queue.
// When the queue is full, enqueue waits, so the server stops accepting until a worker is
// free instead of growing threads or memory without end.
class BoundedTaskQueue final : public httplib::TaskQueue {
public:
    BoundedTaskQueue(int workers, int queued);
    ~BoundedTaskQueue() override;

    void enqueue(std::function<void()> fn) override;
    void shutdown() override;

private:
    void Work();

    const std::size_t capacity;
    std::mutex mutex;
    std::condition_variable hasWork;
    std::condition_variable hasRoom;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::vector<std::thread> threads;
};

}  // namespace blendrix::server
