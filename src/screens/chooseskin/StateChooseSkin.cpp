/*
 * Fills the list with pooled cards and runs each visit to the screen. InitSkinUI has to run before
 * OnEnter has any cards to show. OnEnter stops game time, refreshes the cards and scrolls to one
 * of them; OnExit clears the snap target so that the next visit scrolls again. A tap on a card
 * comes back through OnChooseSkin, which changes the skin, refreshes the list and leaves.
 */
#include "screens/chooseskin/StateChooseSkin.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ExtensionMethods.h"
#include "game/GPoolManager.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/chooseskin/SkinUIElement.h"
#include "screens/gamebar/GameBarController.h"

namespace blendrix {

namespace {
constexpr float CARD_STEP = 245;  // card height and the gap below it: six cards fit the list
constexpr float LIST_PAD = 24;
}  // namespace

// Both are defined here, where Prefab is a complete type: the header only declares it, and
// destroying the unique_ptrs in templates needs the full definition.
StateChooseSkin::StateChooseSkin() = default;
StateChooseSkin::~StateChooseSkin() = default;

void StateChooseSkin::InitSkinUI() {
    SkinManager* skins = SkinManager::instance();
    GPoolManager* pool = GPoolManager::instance();
    if (skins == nullptr || pool == nullptr || skinUIElementPrefab == nullptr)
        return;
    float y = -LIST_PAD;
    for (const SkinProperty& skin : skins->skinProperties) {
        engine::GameObject* go = pool->Spawn(skinUIElementPrefab);
        auto* card = go != nullptr ? go->GetComponent<SkinUIElement>() : nullptr;
        if (card == nullptr)
            continue;
        go->name = skin.ID;  // the driver finds a card's buttons under its skin's name
        go->transform().SetParent(skinUIParent, false);
        go->transform().localScale = {1, 1, 1};
        if (auto* rect = go->GetComponent<engine::RectTransform>()) {
            rect->SetAnchors({0.5f, 1});
            // The first card has y = -24, so its centre lies at -24 - 112.5 = -136.5; the second's
            // lies at -381.5.
            rect->anchoredPosition = {0, y - SkinUIElement::CARD_SIZE.y / 2};
        }
        y -= CARD_STEP;
        // The card keeps the address of this entry, so skinProperties must not be rebuilt while
        // the cards are in use.
        card->skinProperty = &skin;
        card->SetStateChooseSkin(this);
        card->OnSpawn();
        skinUIElements.push_back(card);
    }
    // Takes off the gap counted after the last card. Three cards give 24 + 3 * 245 + 24 - 20 =
    // 763.
    if (contentPanel != nullptr)
        contentPanel->sizeDelta.y = -y + LIST_PAD - (CARD_STEP - SkinUIElement::CARD_SIZE.y);
}

void StateChooseSkin::OnEnter(bool isAnim) {
    GameState::OnEnter(isAnim);
    engine::Time::SetTimeScale(0);
    for (SkinUIElement* card : skinUIElements) {
        card->RemoveUnlockEffectOnEnter();
        card->UpdateState();
    }
    if (targetToSnap == nullptr && !skinUIElements.empty()) {
        // With ten cards an index of 12 becomes 9 and -1 becomes 0. The check for an empty list
        // matters, since clamp needs a low bound no greater than the high one.
        const int index = std::clamp(SkinManager::GetIndexToSnap(), 0,
                                     static_cast<int>(skinUIElements.size()) - 1);
        targetToSnap =
            skinUIElements[static_cast<size_t>(index)]->GetComponent<engine::RectTransform>();
        SnapTo(targetToSnap);
    }
}

void StateChooseSkin::OnExit(bool isAnim) {
    GameState::OnExit(isAnim);
    targetToSnap = nullptr;
}

void StateChooseSkin::OnFinishAnimIn() {
    // Done at the end of the entrance, so the pause screen is left as it is while this one is
    // still animating in over it.
    if (auto* sm = StateManager::instance())
        sm->DisableStatePause();
}

void StateChooseSkin::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    ExtensionMethods::SetColorWithOutAlpha(imgTransparentBg, skin.bgColor);
    ExtensionMethods::SetColorWithOutAlpha(txtTitle, skin.gBScoreText);
}

void StateChooseSkin::SnapTo(engine::RectTransform* target) {
    if (target == nullptr || contentPanel == nullptr || scrollRect == nullptr)
        return;
    // Cards hang from the content's top: the target's top, measured down from there.
    const float targetTop = -(target->anchoredPosition.y + target->sizeDelta.y / 2) - LIST_PAD;
    // Stopped first, so leftover scrolling cannot carry the list off the target. For the second
    // card targetTop is 381.5 - 112.5 - 24 = 245, one card step; cards near the end stop at the
    // scroll range.
    scrollRect->StopMovement();
    contentPanel->anchoredPosition.y = std::clamp(targetTop, 0.0f, scrollRect->scrollRange());
}

void StateChooseSkin::OnChooseSkin(const std::string& skinID) {
    // The skin changes before the refresh, because UpdateState compares each card's ID with the
    // current one.
    if (auto* skins = SkinManager::instance())
        skins->UpdateCurrentSkin(skinID);
    for (SkinUIElement* card : skinUIElements)
        card->UpdateState();
    if (auto* bar = GameBarController::instance())
        bar->OnBackButtonClicked();
}

SkinUIElement* StateChooseSkin::FindCard(const std::string& skinID) const {
    for (SkinUIElement* card : skinUIElements) {
        if (card->skinProperty != nullptr && card->skinProperty->ID == skinID)
            return card;
    }
    return nullptr;
}

}  // namespace blendrix
