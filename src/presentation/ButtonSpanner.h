#pragma once

#include "presentation/ButtonBooster.h"

namespace blendrix {

// The swap booster's button.
class ButtonSpanner final : public ButtonBooster {};

}  // namespace blendrix
