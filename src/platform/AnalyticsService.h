#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace blendrix {

// One typed event parameter as the analytics service takes it.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

// How the service's start-up check ended.
enum class DependencyStatus { Available, Unavailable };

std::string DependencyStatusName(DependencyStatus status);

// The analytics service (with its crash reporter and push messaging) the game reports to.
// GameApp picks the driver once; TrackingManager and GameEventLog send through it. Every
// call comes from the main thread.
class AnalyticsService {
public:
    using CheckDone = std::function<void(DependencyStatus)>;

    virtual ~AnalyticsService() = default;

    // Checks that the service can run; `done` is called once when the check ends, possibly
    // on a worker thread, so it may only publish a flag or enqueue work for the main thread.
    virtual void CheckDependencies(CheckDone done) = 0;

    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name,
                          const std::vector<AnalyticsParameter>& parameters) = 0;
    virtual void SetUserId(const std::string& id) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    // The service's own name for its sign-in event.
    virtual std::string LoginEventName() const { return "login"; }

    // Push messaging: a registration token arrived / a message arrived from `from`.
    virtual void OnTokenReceived(std::function<void(const std::string& token)>) {}
    virtual void OnMessageReceived(std::function<void(const std::string& from)>) {}
};

}  // namespace blendrix
