#pragma once

#include "engine/Component.h"

namespace blendrix {

// The Time mode's warning sign; its pulse arrives with Time mode.
class AlertSignController : public engine::Component {
public:
    bool isAlert = false;
    void UpdateState(bool alert) { isAlert = alert; }
    void DoAnimPrepareToEnd() {}
};

}  // namespace blendrix
