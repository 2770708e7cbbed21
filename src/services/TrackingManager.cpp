#include "services/TrackingManager.h"

#include "engine/Engine.h"
#include "platform/AnalyticsService.h"

namespace blendrix {

namespace {
struct TrackingStatics {
    AnalyticsService* service = nullptr;
};

AnalyticsService* Service() {
    engine::Engine* eng = engine::Engine::TryGet();
    return eng != nullptr ? eng->Globals<TrackingStatics>().service : nullptr;
}
}  // namespace

void TrackingManager::UseService(AnalyticsService* service) {
    engine::Engine::Get().Globals<TrackingStatics>().service = service;
}

void TrackingManager::TrackEvent(const std::string& eventName) {
    if (AnalyticsService* s = Service())
        s->LogEvent(eventName);
}

void TrackingManager::TrackEvent(const std::string& eventName, const std::string& key,
                                 const std::string& value) {
    if (AnalyticsService* s = Service())
        s->LogEvent(eventName, key, value);
}

}  // namespace blendrix
