#pragma once

#include <vector>

#include "platform/NotificationScheduler.h"

namespace blendrix {

// Stands in for the phone's local-notification scheduler: a desktop has none, so the
// schedule is only kept in memory (and readable, for tests) until the game closes.
class LocalNotificationScheduler final : public NotificationScheduler {
public:
    struct Planned {
        std::string title;
        std::string text;
        int delayDays = 0;
        bool operator==(const Planned&) const = default;
    };

    void CancelAll() override { planned.clear(); }
    void Schedule(const std::string& title, const std::string& text, int delayDays) override {
        planned.push_back({title, text, delayDays});
    }
    const std::vector<Planned>& Scheduled() const { return planned; }

private:
    std::vector<Planned> planned;
};

}  // namespace blendrix
