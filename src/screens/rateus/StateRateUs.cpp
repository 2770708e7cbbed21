/*
 * Runs the rating prompt from entry to the return to the game. Entering undoes whatever an earlier
 * visit left in positions, texts and picked stars, then stops game time. Picking a star changes
 * only the colours and plays a short pop. Rating, the later button and the back key end in Back,
 * which prepares the game manager before it loads the game screen.
 */
#include "screens/rateus/StateRateUs.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "game/GameManager.h"
#include "presentation/Icons.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "services/RatingCotroller.h"

namespace blendrix {

namespace {
constexpr float STAR_POP_SCALE = 1.25f;
constexpr float STAR_POP_SECONDS = 0.2f;
}  // namespace

void StateRateUs::OnEnter(bool isAnim) {
    if (animationThing) {
        // The tween has to go first, or it would move the part away again after the position is
        // reset. The rate button below gets the same treatment.
        engine::KillTweensOf(animationThing);
        animationThing->anchoredPosition = ANIMATION_THING_POS;
    }
    if (btnOK) {
        engine::KillTweensOf(btnOK);
        btnOK->anchoredPosition = BTN_OK_POS;
    }
    for (engine::GameObject* go : {btnLater, starParent, encourageText}) {
        if (go)
            go->SetActive(true);
    }
    if (txtRateUs)
        txtRateUs->text = "RATE US";
    if (txtWeNeed)
        txtWeNeed->text = "We Need Your Support";
    if (txtRateText)
        txtRateText->text = "RATE";
    // Each visit starts with five stars picked. ShowStars reads this value, so it is set first.
    pickedStars = STARS;
    ShowStars();
    engine::Time::SetTimeScale(0);
    GameState::OnEnter(isAnim);
}

void StateRateUs::OnStarClicked(int count) {
    // Clamped to 1 to 5: a count of 0 picks one star and 9 picks five, so pickedStars - 1 is an
    // index from 0 to 4.
    pickedStars = std::clamp(count, 1, STARS);
    ShowStars();
    // A little pop on the star picked; real time, as the board is frozen.
    if (IconView* star = imgStars.size() >= static_cast<size_t>(pickedStars)
                             ? imgStars[static_cast<size_t>(pickedStars - 1)]
                             : nullptr) {
        engine::Transform& t = star->transform();
        engine::KillTweensOf(&t);
        // Jumps to 1.25 times the size and shrinks back over 0.2 s. Killing the old tween first
        // keeps quick repeated taps from running two at once.
        t.localScale = {STAR_POP_SCALE, STAR_POP_SCALE, 1};
        engine::DOScale(t, 1, STAR_POP_SECONDS).SetUpdate(true);
    }
}

void StateRateUs::ShowStars() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    for (size_t i = 0; i < imgStars.size(); ++i) {
        // With three picked, indexes 0 to 2 get the active colour and 3 and 4 the inactive one.
        if (imgStars[i])
            imgStars[i]->SetColor(static_cast<int>(i) < pickedStars ? skin.rActiveStar
                                                                    : skin.rInActiveStar);
    }
}

void StateRateUs::OnRateClicked() {
    // The picked count is not passed on. Back follows in either case, so play resumes even when no
    // rating is asked for.
    if (btnLater && btnLater->activeSelf())
        RatingCotroller::Rate();
    Back();
}

// The order counts: the game is prepared before its screen loads, and the ad break time is reset
// after that. A manager that does not exist only has its own steps skipped.
void StateRateUs::Back() {
    GameManager* gm = GameManager::instance();
    if (gm != nullptr)
        gm->PrepareOnReturnToGame();
    if (StateManager* sm = StateManager::instance())
        sm->LoadNextState(ScreenName::GAME);
    if (gm != nullptr)
        gm->ResetAdBreakTime();
}

void StateRateUs::OnBackgroundClicked() {
    // Entering always shows the later button, so a tap beside the card does nothing.
    if (btnLater == nullptr || !btnLater->activeSelf())
        Back();
}

void StateRateUs::OnKeyBack() {
    if (btnLater != nullptr && btnLater->activeInHierarchy())
        Back();
}

void StateRateUs::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    for (engine::UILabel* label : txts) {
        if (label)
            label->color = skin.rText;
    }
    if (imgIconBackground)
        imgIconBackground->color = skin.rText;
    if (imgBack)
        imgBack->color = skin.rButton;
    // Star colours depend on the pick as well as the skin, so they go through ShowStars, which
    // keeps the current pick.
    ShowStars();
    if (imgIcon)
        imgIcon->SetColor(skin.bgColor);
    ExtensionMethods::SetColorWithOutAlpha(imgDim, skin.bgColor);
    if (imgPanel)
        imgPanel->color = skin.bgColor;
    if (imgPanelFrame)
        imgPanelFrame->color = skin.gBTopAndBot;
    // Muted, but never below what reads on this skin.
    for (engine::UILabel* hint : hintTexts)
        hint->color = skin.rText.WithAlpha(
            ColorContrast::ReadableAlpha(skin.rText, skin.bgColor, hint->color.a));
}

}  // namespace blendrix
