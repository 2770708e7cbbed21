/*
 * Passes analytics events on to every sink held in Analytics. Start adds and initialises the sink;
 * while the list is empty, events are dropped without an error. The shorter TrackEvent forms and
 * both ad methods end in the overload that takes a parameter list, so a change to how events are
 * delivered belongs there.
 */
#include "services/TrackingManager.h"

#include "services/FirebaseAnalytics.h"
#include "services/FirebaseInstance.h"

namespace blendrix {

void TrackingManager::UseService(AnalyticsService* service) {
    FirebaseInstance::UsePlatform(service);
}

void TrackingManager::Start() {
    Analytics.push_back(std::make_unique<FirebaseAnalytics>());
    Analytics.back()->Init({});
}

void TrackingManager::OnApplicationPause(bool paused) {
    // Sinks hear of both pausing and resuming; the flag tells which.
    for (const auto& sink : Analytics)
        sink->ApplicationOnPause(paused);
}

// Sinks get an empty parameter list here; their own name-only TrackEvent is not called.
void TrackingManager::TrackEvent(const std::string& eventName) {
    TrackEvent(eventName, AnalyticsParams{});
}

void TrackingManager::TrackEvent(const std::string& eventName, const AnalyticsParams& parameters) {
    for (const auto& sink : Analytics)
        sink->TrackEvent(eventName, parameters);
}

void TrackingManager::TrackEvent(const std::string& eventName, const std::string& key,
                                 const std::string& value) {
    // The pair becomes a list with one text entry.
    TrackEvent(eventName, AnalyticsParams{{key, value}});
}

void TrackingManager::TrackAdsView(int adsType, const AnalyticsParams& args) {
    // A kind outside 0 to 2 sends nothing; 2 sends ADS_REWARD with the caller's parameters.
    switch (adsType) {
        case ADS_REWARDED_VIDEO:
            TrackEvent(EVENT_ADS_REWARD, args);
            break;
        case ADS_INTERSTITIAL:
            TrackEvent(EVENT_ADS_INTERSTITIAL, args);
            break;
        case ADS_BANNER:
            TrackEvent(EVENT_ADS_BANNER, args);
            break;
        default:
            break;
    }
}

// Clicks carry no parameters, and their names add _CLICK to the view event's: 1 gives
// ADS_INTERSTITIAL_CLICK.
void TrackingManager::TrackAdsClick(int adsType) {
    switch (adsType) {
        case ADS_REWARDED_VIDEO:
            TrackEvent("ADS_REWARD_CLICK");
            break;
        case ADS_INTERSTITIAL:
            TrackEvent("ADS_INTERSTITIAL_CLICK");
            break;
        case ADS_BANNER:
            TrackEvent("ADS_BANNER_CLICK");
            break;
        default:
            break;
    }
}

}  // namespace blendrix
