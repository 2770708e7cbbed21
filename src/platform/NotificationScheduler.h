#pragma once

#include <string>

#include "engine/Math.h"

namespace blendrix {

// One reminder as the device's scheduler takes it. The large icon is always the app's own.
struct LocalNotification {
    std::string title;
    std::string text;
    int delayDays = 0;      // from the moment it is scheduled
    std::string smallIcon;  // one of the scheduler's icon resources
    engine::Color smallIconColor;
    bool operator==(const LocalNotification&) const = default;
};

// The device's local-notification scheduler. GameApp picks the driver once;
// NotificationManager plans the reminders through it.
class NotificationScheduler {
public:
    virtual ~NotificationScheduler() = default;
    // Drops every notification this app has scheduled.
    virtual void CancelAll() = 0;
    virtual void Schedule(const LocalNotification& notification) = 0;
    // On a phone this is the push-messaging service's switch that registers the device's
    // token when the service starts; it is kept beside the schedule.
    virtual void SetTokenRegistrationOnStart(bool on) = 0;
};

}  // namespace blendrix
