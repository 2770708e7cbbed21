#pragma once

#include <string>

#include "board/BoosterRules.h"

namespace blendrix {

// What the booster buttons and their overlay ask of the game. Owned here, below the
// game, and implemented by the game controller; the scene builder wires it.
class BoosterTarget {
public:
    virtual ~BoosterTarget() = default;
    // Arm or leave a booster: "" when done, "Please try later" when refused.
    virtual std::string UseBoosterRemove() = 0;
    virtual std::string UseBoosterSwap() = 0;
    // The overlay's close control.
    virtual void CancelBooster() = 0;
    // What a paid use costs now (BoosterRules::Price on this run's paid uses).
    virtual int BoosterPrice(BoosterKind kind) const = 0;
    // A free use is held or the balance covers the price (BoosterRules::CanPay).
    virtual bool CanPayForBooster(BoosterKind kind) const = 0;
    // The player cannot afford a booster.
    virtual void OpenDiamondShop() = 0;
    // The two preview blocks sink under the overlay's cover while it is up.
    virtual void SetPreviewBlocksOrder(int order) = 0;
};

}  // namespace blendrix
