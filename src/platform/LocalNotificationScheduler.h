#pragma once

#include <vector>

#include "platform/NotificationScheduler.h"

namespace blendrix {

// Keeps the schedule in memory only, until the game closes: the driver when there is no
// data folder to keep it in, and the one tests read.
class LocalNotificationScheduler final : public NotificationScheduler {
public:
    void CancelAll() override { planned.clear(); }
    void Schedule(const LocalNotification& notification) override {
        planned.push_back(notification);
    }
    void SetTokenRegistrationOnStart(bool on) override { tokenRegistration = on; }

    const std::vector<LocalNotification>& Scheduled() const { return planned; }
    bool TokenRegistrationOnStart() const { return tokenRegistration; }

private:
    std::vector<LocalNotification> planned;
    bool tokenRegistration = false;
};

}  // namespace blendrix
