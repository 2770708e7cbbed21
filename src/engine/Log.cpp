/*
 * Passes each message to the installed sink, if there is one, and then to stderr while output is
 * enabled. The sink is guarded by a mutex and the switch is atomic, so threads may log while
 * either is being changed.
 */
#include "engine/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
std::atomic<bool> gEnabled{true};
std::mutex gSinkMutex;  // the log may be written from worker threads
Log::Sink gSink;

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    {
        // Held during the sink call, so sinks run one at a time. A sink must not log or call
        // SetSink itself: the mutex isn't recursive.
        std::lock_guard lock(gSinkMutex);
        if (gSink)
            gSink(level, message);
    }
    if (gEnabled.load(std::memory_order_relaxed)) {
        // A string_view need not end in a null character, so the length is passed as the
        // precision.
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
}

void Log::SetEnabled(bool enabled) {
    gEnabled.store(enabled, std::memory_order_relaxed);
}
bool Log::IsEnabled() {
    return gEnabled.load(std::memory_order_relaxed);
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(gSinkMutex);
    Sink previous = std::move(gSink);
    gSink = std::move(sink);
    return previous;
}

}  // namespace engine
