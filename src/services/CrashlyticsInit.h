#pragma once

#include "engine/Component.h"

namespace blendrix {

enum class DependencyStatus;

// Crash reporting and push messaging; here neither exists: once the analytics check has
// passed it only logs that a messaging token or a message arrived (never the token).
class CrashlyticsInit : public engine::Component {
public:
    void Start() override;

    // Main thread: what follows the check.
    static void OnChecked(DependencyStatus status);
};

}  // namespace blendrix
