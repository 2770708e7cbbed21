#pragma once

namespace blendrix {

// Local reminder notifications; scheduling arrives with the services.
class NotificationManager {
public:
    static void PlanedNoti() {}
};

}  // namespace blendrix
