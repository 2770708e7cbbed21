#pragma once

#include "presentation/ButtonBooster.h"

namespace blendrix {

// The swap booster's button.
class ButtonSpanner final : public ButtonBooster {
public:
    ButtonSpanner() : ButtonBooster(BoosterKind::Spanner, 300) {}
    void OnSpannerClicked() { OnClicked(); }
};

}  // namespace blendrix
