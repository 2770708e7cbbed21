#pragma once

#include "board/BoosterRules.h"
#include "engine/Component.h"

namespace engine {
class GameObject;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class BoosterTarget;

// A booster button beside the preview blocks. It shows the diamond price the game asks
// (or the free uses held), fills its charge ring as the player merges (a full ring is
// one free use) and on a tap asks the game whether the player can pay, then to arm or
// leave its booster. The prices and the payment are the game's (BoosterRules).
class ButtonBooster : public engine::Component {
public:
    // --- set by the scene builder ---
    engine::UILabel* txtFeedback = nullptr;
    engine::UILabel* txtPrice = nullptr;
    engine::UILabel* txtDiscount = nullptr;
    engine::UILabel* txtQuanlity = nullptr;
    // Shown and hidden with their labels: the price pill, the count badge, the discount badge.
    engine::GameObject* priceParent = nullptr;
    engine::GameObject* quanlityParent = nullptr;
    engine::GameObject* discountParent = nullptr;
    engine::UIImage* completeLight = nullptr;  // flashes when a charge completes
    engine::UIImage* fillImage = nullptr;      // the charge ring
    engine::UIImage* shiny = nullptr;          // the shine played on every charge
    BoosterTarget* target = nullptr;

    // The charge the ring shows; the game counts it (BoosterRules::AfterMatch).
    int MatchCount() const { return matchCount; }
    BoosterKind Kind() const { return kind; }

    void Start() override;
    void Update() override;

    // Shows the game's price now, and the discount badge.
    void UpdatePrice();
    // Price or free-use count, whichever applies.
    void UpdateQuanlityText();
    // One charge step, from a completed merge: the ring fills to the new charge, and a
    // full one (a free use, already stored) flashes and shows the count.
    void OnMatch(const BoosterRules::Charge& charge);
    // The charge of a restored run.
    void Restore(const BoosterRules::Charge& charge);

protected:
    explicit ButtonBooster(BoosterKind kind) : kind(kind) {}
    // The tap, shared by both buttons.
    void OnClicked();

private:
    int Stock() const;
    // Tweens the ring to the charge; a full ring empties when the tween ends.
    void TweenFill(bool full);
    void FlashCompleteLight();

    BoosterKind kind;
    int matchCount = 0;
    float pricedDiscount = 0;
};

}  // namespace blendrix
