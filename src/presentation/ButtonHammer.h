#pragma once

#include "presentation/ButtonBooster.h"

namespace blendrix {

// The remove-block booster's button.
class ButtonHammer final : public ButtonBooster {};

}  // namespace blendrix
