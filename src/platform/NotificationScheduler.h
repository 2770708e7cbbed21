#pragma once

#include <string>

namespace blendrix {

// The device's local-notification scheduler. GameApp picks the driver once;
// NotificationManager plans the reminders through it.
class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    // Drops every notification this app has scheduled.
    virtual void CancelAll() = 0;
    virtual void Schedule(const std::string& title, const std::string& text, int delayDays) = 0;
};

}  // namespace blendrix
