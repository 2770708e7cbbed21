#pragma once

#include "platform/AnalyticsService.h"

namespace blendrix {

// Stands in for the phone's analytics SDK: on this machine events go nowhere.
class LocalAnalytics final : public AnalyticsService {
public:
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::string&, const std::string&) override {}
};

}  // namespace blendrix
