/*
 * Queues callbacks while the service's dependency check runs, then publishes the ready service and
 * runs them on the main thread. ChecAndTryInit starts the check; its completion stores the service
 * in a shared atomic and enqueues FinishCheck, which empties the waiting list. The state sits in
 * the engine's globals, so without an engine the calls here answer null, false or zero, or do
 * nothing. UsePlatform has to come before ChecAndTryInit for a check to start.
 */
#include "services/FirebaseInstance.h"

#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/MainThreadDispatcher.h"
#include "platform/AnalyticsService.h"

namespace blendrix {

namespace {
struct InstanceStatics {
    AnalyticsService* platform = nullptr;
    // Shared with the check's worker, which may outlive the engine by a moment.
    std::shared_ptr<std::atomic<AnalyticsService*>> instance =
        std::make_shared<std::atomic<AnalyticsService*>>(nullptr);
    std::vector<FirebaseInstance::Callback> waiting;
    bool initializing = false;
};

InstanceStatics* Statics() {
    engine::Engine* eng = engine::Engine::TryGet();
    return eng != nullptr ? &eng->Globals<InstanceStatics>() : nullptr;
}

// Main thread, from the dispatcher: the rest of the check's completion.
void FinishCheck(DependencyStatus status) {
    InstanceStatics* s = Statics();
    if (s == nullptr)
        return;
    if (status == DependencyStatus::Available) {
        std::vector<FirebaseInstance::Callback> ready;
        // The swap empties the shared list before the first callback runs, so a queued callback
        // runs at most once.
        ready.swap(s->waiting);
        for (FirebaseInstance::Callback& callback : ready) {
            if (callback)
                callback();
        }
    } else {
        engine::Log::Error("Could not resolve all analytics dependencies: " +
                           DependencyStatusName(status));
    }
    // Cleared on either outcome. After a failure the callbacks stay queued, and the next
    // ChecAndTryInit starts a new check that can still serve them.
    s->initializing = false;
}
}  // namespace

void FirebaseInstance::UsePlatform(AnalyticsService* service) {
    if (InstanceStatics* s = Statics())
        s->platform = service;
}

AnalyticsService* FirebaseInstance::Platform() {
    InstanceStatics* s = Statics();
    return s != nullptr ? s->platform : nullptr;
}

AnalyticsService* FirebaseInstance::sInstance() {
    InstanceStatics* s = Statics();
    return s != nullptr ? s->instance->load(std::memory_order_acquire) : nullptr;
}

bool FirebaseInstance::sIsInitializing() {
    InstanceStatics* s = Statics();
    return s != nullptr && s->initializing;
}

size_t FirebaseInstance::WaitingCount() {
    InstanceStatics* s = Statics();
    return s != nullptr ? s->waiting.size() : 0;
}

void FirebaseInstance::ChecAndTryInit(Callback callback) {
    InstanceStatics* s = Statics();
    if (s == nullptr)
        return;
    if (HasInstance()) {
        if (callback)
            callback();
        return;
    }
    // Queued before the tests below, so a call that finds no platform or dispatcher still leaves
    // its callback for a later check.
    s->waiting.push_back(std::move(callback));
    if (s->initializing)
        return;
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::instance();
    if (s->platform == nullptr || dispatcher == nullptr) {
        engine::Log::Warning("No analytics service to start; events through it are dropped");
        return;
    }
    s->initializing = true;
    AnalyticsService* service = s->platform;
    // The lambda takes the atomic and the queue by value, so the worker reads no engine globals.
    // The store precedes Enqueue, so HasInstance() is already true when the waiting callbacks run.
    service->CheckDependencies(
        [service, flag = s->instance, queue = dispatcher->Queue()](DependencyStatus status) {
            if (status == DependencyStatus::Available)
                flag->store(service, std::memory_order_release);
            queue->Enqueue([status] { FinishCheck(status); });
        });
}

}  // namespace blendrix
