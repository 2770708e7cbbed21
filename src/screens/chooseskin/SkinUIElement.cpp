/*
 * Runs one card of the skin list: paints it, shows whether its skin is worn, for sale or ready to
 * use, and handles its taps. Ownership and the new mark are read from GameData and the worn skin
 * from SkinManager, so UpdateState has to run again after either changes. StateChooseSkin sets
 * skinProperty before OnSpawn, which paints the fixed looks, and calls UpdateState on entry and
 * after a choice. A purchase is handled on the card itself, while using a skin passes to
 * StateChooseSkin::OnChooseSkin, which refreshes the whole list.
 */
#include "screens/chooseskin/SkinUIElement.h"
#include "data/Wallet.h"

#include <cctype>
#include <string>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "game/GPoolManager.h"
#include "platform/Haptics.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/chooseskin/StateChooseSkin.h"
#include "screens/gamebar/GameBarController.h"
#include "screens/shopdiamond/StateShopDiamond.h"
#include "services/AudioSystem.h"

namespace blendrix {

namespace {
// "Classic" keeps its own paper look on its card whatever its asset says.
// Its name a shade darker than the paper's ink of old, so it reads on the paper (3:1).
const engine::Color CLASSIC_NAME = engine::Color(60 / 255.0f, 58 / 255.0f, 54 / 255.0f, 1);
const engine::Color CLASSIC_BG = engine::Color(164 / 255.0f, 152 / 255.0f, 140 / 255.0f, 1);

std::string Upper(std::string s) {
    // A plain char may be negative, and toupper is undefined for negative values other than EOF,
    // hence the cast to unsigned char.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void SetShown(engine::Component* c, bool shown) {
    if (c != nullptr)
        c->gameObject().SetActive(shown);
}
}  // namespace

void SkinUIElement::OnSpawn() {
    if (skinProperty == nullptr)
        return;
    const SkinProperty& skin = *skinProperty;
    const bool classic = skin.ID == "Classic";
    if (txtNameOfSkin != nullptr) {
        txtNameOfSkin->color = classic ? CLASSIC_NAME : skin.gBScoreText;
        txtNameOfSkin->text = Upper(skin.ID);
    }
    if (imgBg != nullptr)
        imgBg->color = classic ? CLASSIC_BG : skin.bgColor;
    // Every second block colour, from the first; a swatch with no colour left is put away.
    for (size_t j = 0; j < blocksColor.size(); ++j) {
        // With 13 colours the seven swatches show 0, 2, 4 and so on to 12. With 10, the sixth
        // would need index 10, so it and the seventh are hidden.
        const size_t index = 2 * j;
        const bool has = index < skin.blockColors.size();
        SetShown(blocksColor[j], has);
        if (has)
            blocksColor[j]->color = skin.blockColors[index].bgColor;
    }
}

bool SkinUIElement::IsCurrent() const {
    return skinProperty != nullptr && skinProperty->ID == SkinManager::CurrentSkinID();
}

bool SkinUIElement::IsBuyShown() const {
    return btnBuy != nullptr && btnBuy->gameObject().activeSelf();
}

// Three cases, tested in order: worn, locked with a price, and the rest, which takes in free skins
// even when they are not marked unlocked.
void SkinUIElement::UpdateState() {
    if (skinProperty == nullptr)
        return;
    const SkinProperty& skin = *skinProperty;
    SetShown(notiImage, GameData::IsNewUnlock(skin.ID));
    if (IsCurrent()) {
        // The large button is left as it is, so a tap on the worn card still reaches OnUseClicked,
        // which leaves the screen.
        if (btnUse != nullptr)
            btnUse->interactable = false;
        if (txtUse != nullptr)
            txtUse->text = "USED";
        SetShown(btnBuy, false);
    } else if (!GameData::IsSkinUnlocked(skin.ID) && skin.dimondToUnlock != SkinManager::FREE) {
        if (txtSkinPrice != nullptr)
            txtSkinPrice->text = std::to_string(skin.dimondToUnlock);
        // While this shows, OnUseClicked ignores taps, so the large button can stay live without
        // putting on a locked skin.
        SetShown(btnBuy, true);
        if (btnUseLarge != nullptr)
            btnUseLarge->interactable = true;
    } else {
        if (btnUse != nullptr)
            btnUse->interactable = true;
        if (btnUseLarge != nullptr)
            btnUseLarge->interactable = true;
        if (txtUse != nullptr)
            txtUse->text = "USE";
        SetShown(btnBuy, false);
    }
}

void SkinUIElement::OnBuyClicked() {
    if (skinProperty == nullptr)
        return;
    const SkinProperty& skin = *skinProperty;
    const int price = skin.dimondToUnlock;
    // A price of 0 or less is a free skin.
    if (price > 0 && !Wallet::CanSpend(price)) {
        // With too few diamonds nothing is unlocked or spent; the diamond shop opens instead.
        StateShopDiamond::OpenForShortfall(false);
        return;
    }
    if (GameData::IsSkinUnlocked(skin.ID)) {
        if (auto* sm = StateManager::instance())
            sm->LoadNextState(ScreenName::SHOP_DIAMOND, false);
        return;
    }
    GameData::UnlockSkin(skin.ID);
    if (price > 0)
        Wallet::Spend(price, DiamondReason::SkinPurchase);
    // Has to follow UnlockSkin, since it reads the unlocked flag to swap the buy pill for the use
    // pill.
    UpdateState();
    StartRoutine(C_UnlockEffect());
}

engine::Routine SkinUIElement::C_UnlockEffect() {
    // Waits on real time, because the screen sets the time scale to 0 and a scaled wait would not
    // end.
    co_await engine::WaitForSecondsRealtime(UNLOCK_EFFECT_DELAY);
    RemoveUnlockEffectOnEnter();  // a second purchase never stacks two effects
    GPoolManager* pool = GPoolManager::instance();
    if (pool != nullptr && stateChooseSkin != nullptr && stateChooseSkin->unLockEffect != nullptr) {
        unlockEffect = pool->Spawn(stateChooseSkin->unLockEffect);
        if (unlockEffect != nullptr) {
            unlockEffect->transform().SetParent(&transform(), false);
            // A pooled effect may still carry the placement of its last use, so position and scale
            // are reset under the new parent.
            unlockEffect->transform().localPosition = {0, 0, 0};
            unlockEffect->transform().localScale = {1, 1, 1};
        }
    }
    // The sound and the badge come even when no effect could be spawned.
    AudioSystem::playEffect(SoundName::MYSTERY);
    SetShown(notiImage, true);
}

void SkinUIElement::OnUseClicked() {
    if (skinProperty == nullptr)
        return;
    if (IsCurrent()) {
        if (auto* bar = GameBarController::instance())
            bar->OnBackButtonClicked();
        return;
    }
    if (IsBuyShown())
        return;
    const std::string id = skinProperty->ID;
    // Cleared before OnChooseSkin, whose refresh of the cards reads the mark again.
    GameData::UnMarkSkinAsNew(id);
    if (stateChooseSkin != nullptr)
        stateChooseSkin->OnChooseSkin(id);
    AudioSystem::playEffect(SoundName::SELECT);
    SetShown(notiImage, GameData::IsNewUnlock(id));
    if (GameData::GetIsVibrate())
        Haptics::LightTick();
}

void SkinUIElement::RemoveUnlockEffectOnEnter() {
    if (unlockEffect == nullptr)
        return;
    // Pooled: it goes back for the next purchase rather than being destroyed.
    if (GPoolManager* pool = GPoolManager::instance())
        pool->Despawn(unlockEffect);
    // Forgotten once handed back, so a second call cannot return the same object twice.
    unlockEffect = nullptr;
}

}  // namespace blendrix
