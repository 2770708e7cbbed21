/*
 * Sends events to the analytics service and prepares that service at start-up. Init reads the
 * device id and asks FirebaseInstance to initialise; OnReady then sets the user id, turns
 * collection on and logs the login event. TrackEvent looks the service up on each call and
 * converts typed values to parameters.
 */
#include "services/FirebaseAnalytics.h"

#include <type_traits>
#include <utility>

#include "engine/Engine.h"
#include "platform/AnalyticsService.h"
#include "services/FirebaseInstance.h"

namespace blendrix {

namespace {
// Held in the engine's globals, so the id source belongs to one engine instance.
struct DeviceIdStatics {
    std::function<std::string()> source;
};

AnalyticsParameter Convert(const std::string& key, const AnalyticsValue& value) {
    return std::visit(
        [&](const auto& v) -> AnalyticsParameter {
            using V = std::decay_t<decltype(v)>;
            // The bool case must precede the integer fallback, or true would be sent as 1 instead
            // of "true".
            if constexpr (std::is_same_v<V, std::string>)
                return {key, v};
            else if constexpr (std::is_same_v<V, bool>)
                return {key, std::string(v ? "true" : "false")};
            else if constexpr (std::is_floating_point_v<V>)
                return {key, static_cast<double>(v)};
            else
                return {key, static_cast<int64_t>(v)};
        },
        value);
}
}  // namespace

void FirebaseAnalytics::UseDeviceId(std::function<std::string()> source) {
    engine::Engine::Get().Globals<DeviceIdStatics>().source = std::move(source);
}

void FirebaseAnalytics::Init(const std::vector<std::string>&) {
    const auto& source = engine::Engine::Get().Globals<DeviceIdStatics>().source;
    mUDID = source ? source() : std::string();
    // The callback may run after this object is gone; the weak pointer lets it notice and do
    // nothing.
    std::weak_ptr<int> living = alive;
    FirebaseInstance::ChecAndTryInit([this, living] {
        if (!living.expired())
            OnReady();
    });
}

void FirebaseAnalytics::OnReady() {
    AnalyticsService* service = FirebaseInstance::sInstance();
    if (service == nullptr)
        return;
    // The id is set before the login event so that the event is logged with it; an empty id is not
    // sent.
    if (!mUDID.empty())
        service->SetUserId(mUDID);
    service->SetAnalyticsCollectionEnabled(true);
    service->LogEvent(service->LoginEventName());
    initSuccess = true;
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName) {
    if (AnalyticsService* service = FirebaseInstance::sInstance())
        service->LogEvent(eventName);
}

void FirebaseAnalytics::TrackEvent(const std::string& eventName,
                                   const AnalyticsParams& parameters) {
    AnalyticsService* service = FirebaseInstance::sInstance();
    // Without a service the event is dropped, not queued for later.
    if (service == nullptr)
        return;
    std::vector<AnalyticsParameter> converted;
    converted.reserve(parameters.size());
    for (const auto& [key, value] : parameters)
        converted.push_back(Convert(key, value));
    service->LogEvent(eventName, converted);
}

}  // namespace blendrix
