#pragma once

#include "presentation/ButtonBooster.h"

namespace blendrix {

// The remove-block booster's button.
class ButtonHammer final : public ButtonBooster {
public:
    ButtonHammer() : ButtonBooster(BoosterKind::Hammer) {}
    void OnHammerClicked() { OnClicked(); }
};

}  // namespace blendrix
