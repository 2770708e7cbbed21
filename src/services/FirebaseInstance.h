#pragma once

#include <cstddef>
#include <functional>

namespace blendrix {

class AnalyticsService;

// The analytics service's start-up; here the service is the local analytics file, whose
// check passes on a worker thread. It brings the service up once and tells whoever waits. The
// service's check may end on a worker thread: that thread only publishes the instance (release) and
// hands the rest to the main thread's dispatcher, where the waiting callbacks run in the order
// added.
class FirebaseInstance {
public:
    using Callback = std::function<void()>;

    // The driver GameApp picked (null: none); the direct road sends through it at any time.
    static void UsePlatform(AnalyticsService* service);
    static AnalyticsService* Platform();

    // The ready service, or null before its check succeeded (acquire).
    static AnalyticsService* sInstance();
    static bool HasInstance() { return sInstance() != nullptr; }
    static bool sIsInitializing();
    static size_t WaitingCount();

    // Runs `callback` once the service is ready: now when it is, else after the check.
    static void ChecAndTryInit(Callback callback);
};

}  // namespace blendrix
