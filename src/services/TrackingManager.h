#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/SingletonMono.h"
#include "services/IAnalytic.h"

namespace blendrix {

class AnalyticsService;

// Analytics fan-out, here into the local analytics file: every event goes to each sink
// in turn. The one sink waits for the
// analytics service and drops what comes earlier.
class TrackingManager : public SingletonMono<TrackingManager> {
public:
    static constexpr const char* EVENT_ADS_UNKNOWN = "ADS_UNKNOWN";
    static constexpr const char* EVENT_ADS_BANNER = "ADS_BANNER";
    static constexpr const char* EVENT_ADS_INTERSTITIAL = "ADS_INTERSTITIAL";
    static constexpr const char* EVENT_ADS_REWARD = "ADS_REWARD";
    // The ad kinds as the ads facade numbers them (Banner, Interstitial, RewardedVideo).
    static constexpr int ADS_BANNER = 0;
    static constexpr int ADS_INTERSTITIAL = 1;
    static constexpr int ADS_REWARDED_VIDEO = 2;

    // Set by the app before the scene is built; may be null (then events go nowhere).
    static void UseService(AnalyticsService* service);

    std::vector<std::unique_ptr<IAnalytic>> Analytics;

    void Start() override;
    void OnApplicationPause(bool paused) override;

    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, const AnalyticsParams& parameters);
    void TrackEvent(const std::string& eventName, const std::string& key, const std::string& value);
    virtual void TrackAdsView(int adsType, const AnalyticsParams& args);
    virtual void TrackAdsClick(int adsType);
};

}  // namespace blendrix
