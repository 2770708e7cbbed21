#pragma once

#include "platform/AnalyticsService.h"

namespace blendrix {

// Drops everything: for runs without a data folder. Its check ends at once, on the caller.
class LocalAnalytics final : public AnalyticsService {
public:
    void CheckDependencies(CheckDone done) override {
        if (done)
            done(DependencyStatus::Available);
    }
    void LogEvent(const std::string&) override {}
    void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {}
    void SetUserId(const std::string&) override {}
    void SetAnalyticsCollectionEnabled(bool) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
};

}  // namespace blendrix
