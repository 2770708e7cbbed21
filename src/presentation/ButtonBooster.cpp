/*
 * Keeps a booster button's price, free-use count and charge ring in step with the game, and passes
 * taps on to it. Every frame the remote discount is compared with the one last priced. Merges and
 * a restored run hand in their charge, which is kept in matchCount and gives the ring's tween its
 * goal. Whether a tap may go ahead is the target's decision; nothing is paid or stored here.
 */
#include "presentation/ButtonBooster.h"

#include <algorithm>
#include <string>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/SoundName.h"
#include "platform/Haptics.h"
#include "presentation/BoosterTarget.h"
#include "services/AudioSystem.h"
#include "services/FirebaseRemoteConfigMgr.h"

namespace blendrix {

namespace {
constexpr float FILL_TIME = 0.3f;
constexpr float SHINE_TIME = 0.35f;

void SetActive(engine::GameObject* go, bool on) {
    if (go != nullptr)
        go->SetActive(on);
}

float Discount() {
    return FirebaseRemoteConfigMgr::boosterDiscountPercent();
}
}  // namespace

void ButtonBooster::Start() {
    UpdatePrice();
    UpdateQuanlityText();
    if (completeLight != nullptr)
        completeLight->color.a = 0;
    if (fillImage != nullptr)
        fillImage->fillAmount = static_cast<float>(matchCount) / BoosterRules::MAX_MATCH;
}

void ButtonBooster::Update() {
    // The remote discount may arrive after the run's prices were set.
    if (Discount() != pricedDiscount)
        UpdatePrice();
}

int ButtonBooster::Stock() const {
    return kind == BoosterKind::Hammer ? GameData::GetHammer() : GameData::GetSpanner();
}

void ButtonBooster::UpdatePrice() {
    // Kept as it came, not clamped, because Update compares it with the raw remote value: a
    // clamped copy of 1.5 would differ on every frame and repeat the warning below each time.
    pricedDiscount = Discount();
    const float d = BoosterRules::ClampDiscount(pricedDiscount);
    if (d != pricedDiscount)
        engine::Log::Warning("Booster discount " + std::to_string(pricedDiscount) +
                             " is outside 0..1; " + std::to_string(d) + " is used");
    if (txtPrice != nullptr && target != nullptr)
        txtPrice->text = std::to_string(target->BoosterPrice(kind));
    SetActive(discountParent, d > 0);
    if (txtDiscount != nullptr)
        txtDiscount->text = BoosterRules::DiscountText(d);
}

void ButtonBooster::UpdateQuanlityText() {
    const int stock = Stock();
    SetActive(priceParent, stock <= 0);
    SetActive(quanlityParent, stock > 0);
    // A negative stock counts as none: -1 shows the price and writes 0 as the count.
    if (txtQuanlity != nullptr)
        txtQuanlity->text = std::to_string(std::max(stock, 0));
}

void ButtonBooster::OnClicked() {
    if (target == nullptr)
        return;
    if (!target->CanPayForBooster(kind)) {
        AudioSystem::playEffect(SoundName::BUTTON_2);
        target->OpenDiamondShop();
        return;
    }
    const std::string answer =
        kind == BoosterKind::Hammer ? target->UseBoosterRemove() : target->UseBoosterSwap();
    // An empty answer means the booster was armed or left; a refusal ends the tap with no sound or
    // tick.
    if (!answer.empty())
        return;
    AudioSystem::playEffect(SoundName::BOOSTER_CHOOSED);
    if (GameData::GetIsVibrate())
        Haptics::LightTick();
}

void ButtonBooster::OnMatch(const BoosterRules::Charge& charge) {
    // Stored first, since TweenFill works out its goal from it.
    matchCount = charge.count;
    if (shiny != nullptr) {
        // An earlier shine is stopped before the alpha is reset, or its fade would pull against
        // the new one when merges come quickly.
        engine::KillTweensOf(shiny);
        shiny->color.a = 0.6f;
        engine::DOFade(*shiny, 0, SHINE_TIME);
    }
    TweenFill(charge.freeUse);
    if (!charge.freeUse)
        return;
    UpdateQuanlityText();
    FlashCompleteLight();
}

void ButtonBooster::Restore(const BoosterRules::Charge& charge) {
    matchCount = charge.count;
    TweenFill(charge.freeUse);
    if (charge.freeUse)
        UpdateQuanlityText();
}

void ButtonBooster::TweenFill(bool full) {
    if (fillImage == nullptr)
        return;
    engine::KillTweensOf(fillImage);
    // A completed charge goes to 1 whatever its count says; otherwise a count of half MAX_MATCH
    // gives 0.5.
    const float to = full ? 1.0f : static_cast<float>(matchCount) / BoosterRules::MAX_MATCH;
    engine::Tween& fill = engine::DOFillAmount(*fillImage, to, FILL_TIME);
    if (full) {
        engine::UIImage* ring = fillImage;
        fill.OnComplete([ring] { ring->fillAmount = 0; });
    }
}

void ButtonBooster::FlashCompleteLight() {
    if (completeLight == nullptr)
        return;
    engine::KillTweensOf(completeLight);
    // Fully lit at 0.2 s, held until 1.5 s, dark at 1.8 s. Naming the light as the sequence's
    // target lets the kill above find it.
    engine::DOSequence()
        .Append(engine::DOFade(*completeLight, 1, 0.2f))
        .Insert(1.5f, engine::DOFade(*completeLight, 0, 0.3f))
        .SetTarget(completeLight);
}

}  // namespace blendrix
