#pragma once

#include <string>

namespace blendrix {

// The analytics service the game reports its events to. GameApp picks the driver once;
// TrackingManager sends through it.
class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LogEvent(const std::string& eventName) = 0;
    virtual void LogEvent(const std::string& eventName, const std::string& key,
                          const std::string& value) = 0;
};

}  // namespace blendrix
