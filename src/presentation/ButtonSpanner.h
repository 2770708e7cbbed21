#pragma once

#include "presentation/ButtonBooster.h"

namespace blendrix {

// The swap booster's button.
class ButtonSpanner final : public ButtonBooster {
public:
    ButtonSpanner() : ButtonBooster(BoosterKind::Spanner) {}
    void OnSpannerClicked() { OnClicked(); }
};

}  // namespace blendrix
