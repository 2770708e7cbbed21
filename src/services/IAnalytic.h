#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace blendrix {

// An event parameter as the game hands it over. Text, integers and reals reach the
// service typed; a bool arrives as its text.
using AnalyticsValue = std::variant<std::string, int32_t, int64_t, float, double, bool>;
// Key-value entries, kept in the order they were added.
using AnalyticsParams = std::vector<std::pair<std::string, AnalyticsValue>>;

// One analytics sink behind TrackingManager.
class IAnalytic {
public:
    virtual ~IAnalytic() = default;
    virtual bool InitSuccess() const = 0;
    virtual void SetInitSuccess(bool value) = 0;
    virtual void Init(const std::vector<std::string>& args) = 0;
    virtual void TrackEvent(const std::string& eventName) = 0;
    virtual void TrackEvent(const std::string& eventName, const AnalyticsParams& parameters) = 0;
    virtual void ApplicationOnPause(bool paused) = 0;
};

}  // namespace blendrix
