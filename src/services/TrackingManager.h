#pragma once

#include <map>
#include <string>

#include "framework/SingletonMono.h"

namespace blendrix {

class AnalyticsService;

// Analytics fan-out: every event goes to the analytics service the app picked.
class TrackingManager : public SingletonMono<TrackingManager> {
public:
    // Set by the app before the scene is built; may be null (then events go nowhere).
    static void UseService(AnalyticsService* service);
    void TrackEvent(const std::string& eventName);
    void TrackEvent(const std::string& eventName, const std::string& key, const std::string& value);
};

}  // namespace blendrix
