#include "platform/SerialWorker.h"

namespace blendrix {

SerialWorker::SerialWorker() : thread(&SerialWorker::Run, this) {}

SerialWorker::~SerialWorker() {
    {
        std::lock_guard lock(mutex);
        cancelled = true;
        jobs.clear();
    }
    wake.notify_all();
    thread.join();
}

void SerialWorker::Post(Job job) {
    {
        std::lock_guard lock(mutex);
        if (cancelled)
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
            wake.wait(lock, [&] { return cancelled || !jobs.empty(); });
            if (cancelled)
                return;
            job = std::move(jobs.front());
            jobs.pop_front();
        }
        job();
    }
}

}  // namespace blendrix
