#pragma once

namespace blendrix {

class NotificationScheduler;

// The reminders to come back, five local notifications one to thirty days ahead; here
// the schedule goes to notifications.json in the data folder (FileNotificationScheduler;
// without a folder it is kept in memory).
class NotificationManager {
public:
    // The scheduler to plan through; set by the app, may be null (then nothing is planned).
    static void UseScheduler(NotificationScheduler* scheduler);
    // Replaces the whole schedule: cancels everything scheduled, then plans the five
    // reminders when the in-app switch `enableLocalNoti` is on.
    static void PlanedNoti();
};

}  // namespace blendrix
