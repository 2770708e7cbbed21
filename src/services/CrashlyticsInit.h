#pragma once

#include "engine/Component.h"

namespace blendrix {

enum class DependencyStatus;

// Brings up crash reporting and push messaging once the platform's check has passed.
class CrashlyticsInit : public engine::Component {
public:
    void Start() override;

    // Main thread: what follows the check.
    static void OnChecked(DependencyStatus status);
};

}  // namespace blendrix
