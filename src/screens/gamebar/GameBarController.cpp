/*
 * Runs the top bar: moves its pieces as screens change, keeps the diamond number in step with the
 * wallet, and recolours the bar for the skin. The button handlers only ask the StateManager for
 * another screen; the matching motion is chosen in OnChangeState from the pair of screen names.
 * Wallet changes come in through OnDiamondsChanged, which starts a routine that counts the label
 * to the new balance. Slides, fades and counts run on real time, because the pause button sets the
 * time scale to 0. Show, Hide and the fade helpers switch objects on and off as well as moving
 * them.
 */
#include "screens/gamebar/GameBarController.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "game/Constant.h"
#include "game/GameManager.h"
#include "presentation/BoosterAnimHelper.h"
#include "presentation/ButtonThemeColorChanger.h"
#include "presentation/GemEffectManager.h"
#include "presentation/SkinManager.h"
#include "screens/GameState.h"
#include "screens/StateManager.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

// The resting anchor of a piece that slides. Slides change only the anchors, so the
// anchoredPosition from the layout and the safe-area shift survives them.
constexpr Vec2 CENTRE{0.5f, 0.5f};
constexpr float SLIDE_SECONDS = Constant::GAMEBAR_ANIM_DURATION;
constexpr float FADE_SECONDS = Constant::GAMEBAR_ANIM_DURATION;

// Offsets are fractions of the parent's size. Left gives an anchor of 0.5 - 0.5 = 0, so the piece
// starts half a parent width left of its place.
Vec2 ShowOffset(GameBarController::eDirection d) {
    switch (d) {
        case GameBarController::eDirection::Left:
            return {-0.5f, 0};
        case GameBarController::eDirection::Right:
            return {0.5f, 0};
        case GameBarController::eDirection::Top:
            return {0, 0.5f};
        case GameBarController::eDirection::Bottom:
            return {0, -0.5f};
    }
    // Reached only with a value outside the enum; the piece then stays where it is.
    return {};
}

// Hiding goes further up and down than showing comes from: the top pieces leave the frame.
Vec2 HideOffset(GameBarController::eDirection d) {
    switch (d) {
        case GameBarController::eDirection::Top:
            return {0, 1};
        case GameBarController::eDirection::Bottom:
            return {0, -1};
        // Sideways, half a parent width is used in both directions, so hiding retraces the path of
        // showing.
        default:
            return ShowOffset(d);
    }
}

// Does nothing for a null piece, so callers can pass optional parts of the bar unchecked.
void SetActive(engine::Component* c, bool active) {
    if (c != nullptr)
        c->gameObject().SetActive(active);
}

void SetScale(engine::Component* c, float s) {
    if (c != nullptr)
        c->transform().localScale = {s, s, s};
}

using kit::RectOf;

// Both anchors together, eased by the caller; Back curves overshoot past `to` and return.
engine::Tween& TweenAnchors(engine::RectTransform& rect, Vec2 from, Vec2 to, float duration) {
    engine::RectTransform* r = &rect;
    // The tween is registered on the RectTransform, which is what lets Show and Hide stop a
    // running slide with KillTweensOf(rect) before they begin another.
    return engine::DOValue(
               0, 1, duration,
               [r, from, to](float k) {
                   // The end value is written exactly, so rounding in the blend cannot leave a
                   // piece slightly off its place.
                   r->SetAnchors(k == 1 ? to : engine::tweenmath::Blend(from, to, k));
               },
               &rect.gameObject())
        .SetTarget(r);
}

// An icon's opacity lives in a CanvasGroup on its object, so recolouring and redrawing
// the icon never touch it.
engine::CanvasGroup* GroupOf(IconView* icon) {
    if (icon == nullptr)
        return nullptr;
    // Reuses a group that is already there, so that repeated fades of one icon act on the same
    // alpha.
    if (auto* g = icon->GetComponent<engine::CanvasGroup>())
        return g;
    return icon->gameObject().AddComponent<engine::CanvasGroup>();
}

// Forces the colour opaque. Any alpha in the colour passed in is dropped, because visibility is
// the group's business.
void SetIconColor(IconView* icon, Color c) {
    if (icon != nullptr)
        icon->SetColor(c.WithAlpha(1));
}

// Takes the first image, or else the first label, as the colour of the whole icon. White is the
// answer for a missing or empty icon, so a blend has something to start from.
Color IconColor(const IconView* icon) {
    if (icon == nullptr)
        return Color::White();
    if (!icon->images.empty())
        return icon->images.front()->color.WithAlpha(1);
    if (!icon->labels.empty())
        return icon->labels.front()->color.WithAlpha(1);
    return Color::White();
}

// One fade shape for labels, images and icon groups: optionally from a set start, to
// `to`, on real time; a fade out puts the object away when done.
template <class T>
void Fade(T* target, float from, bool setFrom, float to, float delay) {
    if (target == nullptr)
        return;
    // Must come first: a fade out still running would otherwise carry on beside the new fade and
    // switch the object off after a fade in had begun.
    engine::KillTweensOf(target);
    engine::GameObject* go = &target->gameObject();
    // An earlier fade out may have left the object inactive. It is switched on before the delay,
    // not after it, so during the delay it stands at its starting opacity.
    if (to > 0)
        go->SetActive(true);
    // A CanvasGroup keeps its opacity in alpha, a label or image in its colour, hence the choice
    // at compile time. Icons arrive here as their group, so killing their fades does not stop a
    // colour blend registered on the icon itself.
    if constexpr (std::is_same_v<T, engine::CanvasGroup>) {
        if (setFrom)
            target->alpha = from;
    } else {
        if (setFrom)
            target->color.a = from;
    }
    engine::Tween& t = engine::DOFade(*target, to, FADE_SECONDS).SetDelay(delay).SetUpdate(true);
    if (to <= 0)
        t.OnComplete([go] { go->SetActive(false); });
}

// Digits of the bold face are about 0.7 em wide; the bar's labels hold numbers only.
float EstimatedTextWidth(engine::UILabel& label) {
    // Counts bytes, which equals characters for plain digits. "120" at size 96 gives 3 * 0.7 * 96
    // = 201.6. The result is capped at the label's own width, so a long number cannot push the
    // crown further out than the box.
    const float width = static_cast<float>(label.text.size()) * 0.7f * label.fontSize;
    auto* rect = label.GetComponent<engine::RectTransform>();
    return rect != nullptr ? std::min(width, rect->RectWidth()) : width;
}

// Keeps a crown (a child of its label) just left of the label's centred number.
void PlaceCrownBeside(IconView* crown, engine::UILabel* label) {
    if (crown == nullptr || label == nullptr)
        return;
    auto* rect = crown->GetComponent<engine::RectTransform>();
    // Half the number, a gap of 14 and half the crown. For a score of "0" at size 96 with a crown
    // 68 wide that is 33.6 + 14 + 34, so x becomes -81.6.
    if (rect != nullptr)
        rect->anchoredPosition.x = -(EstimatedTextWidth(*label) / 2 + 14 + rect->sizeDelta.x / 2);
}
}  // namespace

// Registers with the wallet before Start, so a balance change between the two already reaches the
// bar.
void GameBarController::Awake() {
    Wallet::UseListener(this);
}

void GameBarController::OnDestroy() {
    // Clears the listener only while it is still this bar; another one may have registered in the
    // meantime and must not be cut off.
    if (Wallet::Listener() == this)
        Wallet::UseListener(nullptr);
}

void GameBarController::Start() {
    // The row, the score and the best score each move by an amount of their own. This is done
    // once, before any slide, and lasts because slides leave anchoredPosition alone.
    if (NeedsSafeAreaShift()) {
        for (engine::RectTransform* r : uiNeedShift)
            ExtensionMethods::UpdateAnchorPosY(r, SHIFT_Y);
        ExtensionMethods::UpdateAnchorPosY(RectOf(scoreText), SHIFT_SCORE_Y);
        ExtensionMethods::UpdateAnchorPosY(RectOf(bestText), SHIFT_BEST_Y);
    }
    StartAnimation();
    if (GameData::ShouldShowPauseRedCircle())
        ShowPauseRedCircle();
    else
        HidePauseRedCircle();
    SetDiamondValue(Wallet::Balance());
    // The dimming layer rests switched off with its group at 0, so that IncreaseDiamond can switch
    // it on and fade it up without a flash.
    if (imgFadeCanvasGroup != nullptr)
        imgFadeCanvasGroup->alpha = 0;
    ExtensionMethods::SetAlpha(imgShadow, 1);
    SetActive(imgFade, false);
    RewindColorSetAnim();
}

// Runs each frame, so code that changes the score's text or font size need not move the crown
// itself.
void GameBarController::LateUpdate() {
    PlaceCrownBeside(crownScore, scoreText);
    PlaceCrownBeside(crownBest, bestText);
}

// Puts the bar in its opening state. It also runs on the switch from the NOTI screen to the board,
// so it has to undo whatever earlier motions left behind.
void GameBarController::StartAnimation() {
    SetActive(policyCanvasGroup, false);
    UpdateNotiImage();
    // Scale and opacity are separate here. ScoreGroupIn below fades this crown in, but at zero
    // scale it stays unseen until C_BeatTheBest enlarges it.
    SetScale(crownScore, 0);
    SetIconColor(crownScore, normal);
    SetIconColor(crownBest, normal);
    ExtensionMethods::SetAlpha(txtPromoText, 0);
    ExtensionMethods::SetAlpha(txtDiamondEffect, 0);
    UpdatePauseSprite(false);
    SetScale(modeButton, 0);
    // Until the tutorial is done, the pause group and the diamond counter stay switched off;
    // FinishTutorial slides both in later.
    const bool tutorialDone = GameData::isFinishTutorial();
    if (tutorialDone) {
        Show(pauseButton, eDirection::Right, SLIDE_DELAY);
    } else {
        SetActive(pauseButton, false);
        SetActive(shopDiamondButton, false);
    }
    ScoreGroupIn();
    if (tutorialDone)
        Show(shopDiamondButton, eDirection::Left, SLIDE_DELAY);
}

// --- buttons ---

void GameBarController::GoTo(const std::string& name) {
    // Passes true for a plain change of screen. The calls that open a list on top of a menu use
    // false and therefore do not go through here.
    if (auto* sm = StateManager::instance())
        sm->LoadNextState(name, true);
}

void GameBarController::OnPauseClicked() {
    // Time stops before the screen changes, so a motion that should still be seen afterwards must
    // be set to run on real time.
    engine::Time::SetTimeScale(0);
    StateManager* sm = StateManager::instance();
    if (sm == nullptr)
        return;
    // One button with several meanings: on a menu it leads back, elsewhere it opens the pause
    // screen. UpdatePauseSprite keeps the icon in line with that.
    const std::string current = sm->CurrentStateName();
    if (current == ScreenName::CHOOSE_SKIN || current == ScreenName::SHOP_DIAMOND) {
        // Back where the player came from: the menu this one was opened over, else the board.
        const GameState* under = sm->ScreenUnder();
        // The shop opened over the skin list returns to the list, and either of them opened over
        // pause returns to pause. With nothing suitable underneath, the board is next. The skin
        // list never counts the shop as the menu below it.
        const bool menuUnder =
            under != nullptr &&
            (under->Name() == ScreenName::PAUSE ||
             (current == ScreenName::SHOP_DIAMOND && under->Name() == ScreenName::CHOOSE_SKIN));
        GoTo(menuUnder ? under->Name() : std::string(ScreenName::GAME));
    } else if (current == ScreenName::PAUSE) {
        GoTo(ScreenName::GAME);
    } else if (current == ScreenName::RULES) {
        // The rules open over the pause screen, or on their own at the tutorial's end.
        const GameState* pause = sm->FindStateByName(ScreenName::PAUSE);
        GoTo(pause != nullptr && pause->isShowing ? ScreenName::PAUSE : ScreenName::GAME);
    } else {
        GoTo(ScreenName::PAUSE);
    }
}

// Unlike the pause button, this leaves the time scale alone and does nothing on the board.
void GameBarController::OnBackButtonClicked() {
    StateManager* sm = StateManager::instance();
    if (sm == nullptr)
        return;
    const std::string current = sm->CurrentStateName();
    if (current == ScreenName::PAUSE || current == ScreenName::CHOOSE_SKIN) {
        GoTo(ScreenName::GAME);
    } else if (current == ScreenName::SHOP_DIAMOND) {
        // Takes the first of the two menus that is showing under the shop. With neither showing
        // the request is ignored and the shop stays open.
        for (const char* under : {ScreenName::PAUSE, ScreenName::CHOOSE_SKIN}) {
            const GameState* s = sm->FindStateByName(under);
            if (s != nullptr && s->isShowing) {
                GoTo(under);
                return;
            }
        }
    }
}

// Only the board, the pause menu and the skin list lead to the shop. OnChangeState closes the
// counter to touches on other screens by the same rule, so the two lists must be kept alike.
void GameBarController::OnShopDiamondClicked() {
    StateManager* sm = StateManager::instance();
    if (sm == nullptr)
        return;
    const std::string current = sm->CurrentStateName();
    // Over a menu the shop opens on top of it, so that back returns there.
    if (current == ScreenName::CHOOSE_SKIN || current == ScreenName::PAUSE)
        sm->LoadNextState(ScreenName::SHOP_DIAMOND, false);
    else if (current == ScreenName::GAME)
        GoTo(ScreenName::SHOP_DIAMOND);
}

void GameBarController::OnColorSetClicked() {
    OpenSkins();
}

void GameBarController::OnColorfulSetClicked() {
    OpenSkins();
}

void GameBarController::OpenSkins() {
    // From the board, or over the pause menu so that back returns there. Not from a lost
    // run's offer or its game-over screen: leaving those for the list stranded the run.
    StateManager* sm = StateManager::instance();
    if (sm == nullptr)
        return;
    const std::string current = sm->CurrentStateName();
    if (current == ScreenName::PAUSE)
        sm->LoadNextState(ScreenName::CHOOSE_SKIN, false);
    else if (current == ScreenName::GAME)
        GoTo(ScreenName::CHOOSE_SKIN);
}

// --- screen switches ---

void GameBarController::OnChangeState(const std::string& currentState,
                                      const std::string& nextState) {
    // Works in two steps: first the pieces that depend only on the screen being entered, then the
    // slides and fades that depend on the pair.
    const bool toGame = nextState == ScreenName::GAME;
    if (toGame) {
        RewindColorSetAnim();
        UpdateNotiImage();
        UpdatePauseSprite(false);
        BoosterAnimHelper::Show(true);
    } else {
        UpdatePauseSprite(true);
        BoosterAnimHelper::Hide(true);
    }

    if (policyButton != nullptr)
        policyButton->SetActive(nextState == ScreenName::PAUSE);
    const bool shopOpen =
        toGame || nextState == ScreenName::CHOOSE_SKIN || nextState == ScreenName::PAUSE;
    // The 01 fades start from the present opacity, so moving between two screens that both allow
    // the shop leaves the tab steady instead of making it blink.
    if (shopOpen) {
        ShowByFade01(shopDiamonTab);
        ShowByFade01(shopDiamonPlus);
    } else {
        HideByFade01(shopDiamonTab);
        HideByFade01(shopDiamonPlus);
    }
    if (imgDiamondShop != nullptr)
        imgDiamondShop->raycastTarget = shopOpen;

    using Anim = void (*)(GameBarController&);
    // A plain function pointer is enough because the lambdas capture nothing; they get the bar as
    // an argument, so the table can be static and is built only once.
    struct Pair {
        std::string_view from, to;
        Anim run;
    };
    // Pairs not listed move nothing (for example "Pause" to "Game", anything to or
    // from "Rules", "Record" or "ChooseMode").
    static const Pair pairs[] = {
        {ScreenName::GAME, ScreenName::PAUSE,
         [](GameBarController& b) {
             b.UpdatePauseSprite(true);
             // Puts the button back at its resting anchor but at zero size, so it stays hidden
             // after a pause from the board. A later Show restores the scale.
             if (auto* r = b.modeButton) {
                 r->SetAnchors(CENTRE);
                 SetScale(r, 0);
             }
         }},
        {ScreenName::GAME, ScreenName::CONTINUE,
         [](GameBarController& b) { b.Hide(b.pauseButton, eDirection::Right); }},
        {ScreenName::GAME, ScreenName::AD_BREAK,
         [](GameBarController& b) { b.Hide(b.pauseButton, eDirection::Right); }},
        {ScreenName::GAME, ScreenName::RATE_US,
         [](GameBarController& b) { b.Hide(b.pauseButton, eDirection::Right); }},
        {ScreenName::GAME, ScreenName::END,
         [](GameBarController& b) {
             b.Show(b.shopDiamondButton, eDirection::Left, SLIDE_DELAY);
             b.Hide(b.pauseButton, eDirection::Right);
             b.ScoreGroupOut();
             b.ShowPromo();
         }},
        {ScreenName::GAME, ScreenName::COMPLIMENT,
         [](GameBarController& b) {
             b.Hide(b.pauseButton, eDirection::Right);
             b.ScoreGroupOut();
         }},
        {ScreenName::GAME, ScreenName::CHOOSE_SKIN,
         [](GameBarController& b) {
             b.UpdatePauseSprite(true);
             b.ScoreGroupOut();
             b.HideByScale(b.modeButton);
             b.UpdateDiamonText();
         }},
        {ScreenName::GAME, ScreenName::SHOP_DIAMOND,
         [](GameBarController& b) { b.ScoreGroupOut(); }},
        {ScreenName::PAUSE, ScreenName::CHOOSE_SKIN,
         [](GameBarController& b) {
             b.ScoreGroupOut();
             b.HideByScale(b.modeButton);
         }},
        {ScreenName::PAUSE, ScreenName::SHOP_DIAMOND,
         [](GameBarController& b) {
             b.ScoreGroupOut();
             b.HideByScale(b.modeButton);
             b.UpdateDiamonText();
         }},
        {ScreenName::CHOOSE_SKIN, ScreenName::PAUSE,
         [](GameBarController& b) {
             // Reverses the pause-to-skins entry: the score fades back and the mode button, which
             // had been scaled away, slides in.
             b.ScoreGroupIn();
             b.Show(b.modeButton, eDirection::Left, SLIDE_DELAY);
         }},
        {ScreenName::CHOOSE_SKIN, ScreenName::GAME,
         [](GameBarController& b) { b.ScoreGroupIn(0.2f, 0.2f); }},
        {ScreenName::SHOP_DIAMOND, ScreenName::GAME,
         [](GameBarController& b) { b.ScoreGroupIn(0.2f); }},
        {ScreenName::SHOP_DIAMOND, ScreenName::PAUSE,
         [](GameBarController& b) {
             b.ScoreGroupIn(0.2f);
             b.Show(b.modeButton, eDirection::Left, SLIDE_DELAY);
         }},
        {ScreenName::COMPLIMENT, ScreenName::GAME,
         [](GameBarController& b) {
             b.ScoreGroupIn(0.2f);
             b.Show(b.pauseButton, eDirection::Right);
         }},
        {ScreenName::CONTINUE, ScreenName::GAME,
         [](GameBarController& b) { b.Show(b.pauseButton, eDirection::Right, SLIDE_DELAY); }},
        {ScreenName::CONTINUE, ScreenName::END,
         [](GameBarController& b) {
             b.ScoreGroupOut();
             b.ShowPromo();
         }},
        {ScreenName::AD_BREAK, ScreenName::GAME,
         [](GameBarController& b) { b.Show(b.pauseButton, eDirection::Right, SLIDE_DELAY); }},
        {ScreenName::RATE_US, ScreenName::GAME,
         [](GameBarController& b) { b.Show(b.pauseButton, eDirection::Right, SLIDE_DELAY); }},
        {ScreenName::END, ScreenName::GAME,
         [](GameBarController& b) {
             b.ScoreGroupIn();
             b.Show(b.pauseButton, eDirection::Right, SLIDE_DELAY);
             b.HidePromo();
         }},
        {ScreenName::NOTI, ScreenName::GAME, [](GameBarController& b) { b.StartAnimation(); }},
    };
    for (const Pair& p : pairs) {
        // Names are compared by their text and the first match ends the search. A pair should
        // therefore appear once; a second entry would never run.
        if (p.from == currentState && p.to == nextState) {
            p.run(*this);
            return;
        }
    }
}

// Does nothing until the promotion's picture has been reported ready. The caption is faded
// separately because the slide moves it but does not change its opacity, which StartAnimation set
// to 0.
void GameBarController::ShowPromo() {
    if (!canShowPromo)
        return;
    Show(imgPromo, eDirection::Bottom);
    ShowByFade(txtPromoText);
}

void GameBarController::HidePromo() {
    if (!canShowPromo)
        return;
    Hide(imgPromo, eDirection::Bottom);
    HideByFade(txtPromoText);
}

// The two delays hold back the current score and its crown only; the best score and its crown
// begin at once. The crown's fade brings back its opacity, not its scale, so a crown shrunk to 0
// remains unseen.
void GameBarController::ScoreGroupIn(float scoreDelay, float crownScoreDelay) {
    ShowByFade(scoreText, scoreDelay);
    ShowByFade(bestText);
    ShowByFade(crownBest);
    ShowByFade(crownScore, crownScoreDelay);
}

void GameBarController::ScoreGroupOut() {
    HideByFade(scoreText);
    HideByFade(bestText);
    HideByFade(crownBest);
    HideByFade(crownScore);
}

// --- mode screen ---

void GameBarController::DoAnimGame2GameMode() {
    UpdatePauseSprite(true);
    HideByScale(modeButton);
    RewindColorSetAnim();
}

void GameBarController::DoAnimGameMode2Game() {
    ScoreGroupIn();
}

// Undone by DoAnimChooseModeToPause, which slides the button back in from the same side.
void GameBarController::DoAnimPause2ChooseMode() {
    ScoreGroupOut();
    Hide(modeButton, eDirection::Left);
}

void GameBarController::DoAnimChooseModeToPause() {
    ScoreGroupIn();
    Show(modeButton, eDirection::Left, SLIDE_DELAY);
}

void GameBarController::DoAnimChooseSkin2GameMode() {
    ScoreGroupIn();
    RewindColorSetAnim();
}

// --- motions ---

void GameBarController::Show(engine::RectTransform* rect, eDirection direction, float delay) {
    if (rect == nullptr)
        return;
    rect->gameObject().SetActive(true);
    // HideByScale and StartAnimation leave pieces at zero scale, so activating alone would not
    // bring them back.
    SetScale(rect, 1);
    // Slides are registered on the rect and scale tweens on the transform, so both are stopped. A
    // shrink left running would make the piece vanish again and switch it off.
    engine::KillTweensOf(rect);
    engine::KillTweensOf(&rect->transform());
    const Vec2 from = CENTRE + ShowOffset(direction);
    // Placed at the starting point at once, so the piece does not stand at its final place while
    // the delay runs.
    rect->SetAnchors(from);
    const float seconds = direction == eDirection::Top ? SHOW_TOP_SECONDS : SLIDE_SECONDS;
    TweenAnchors(*rect, from, CENTRE, seconds)
        .SetEase(engine::Ease::OutBack)
        .SetDelay(delay)
        .SetUpdate(true);
}

void GameBarController::Hide(engine::RectTransform* rect, eDirection direction, float delay) {
    if (rect == nullptr)
        return;
    engine::KillTweensOf(rect);
    engine::KillTweensOf(&rect->transform());
    // Starts from rest even if a Show was still under way, so the distance and the timing are the
    // same each time.
    rect->SetAnchors(CENTRE);
    const float seconds = direction == eDirection::Top ? HIDE_TOP_SECONDS : SLIDE_SECONDS;
    engine::GameObject* go = &rect->gameObject();
    // Ends with the object inactive, not merely out of the frame. Top, for example, runs from an
    // anchor of 0.5 to 1.5 in y and is then switched off, so Show has to activate it again.
    TweenAnchors(*rect, CENTRE, CENTRE + HideOffset(direction), seconds)
        .SetEase(engine::Ease::InBack)
        .SetDelay(delay)
        .SetUpdate(true)
        .OnComplete([go] { go->SetActive(false); });
}

void GameBarController::HideByScale(engine::RectTransform* rect, float delay) {
    if (rect == nullptr)
        return;
    engine::GameObject* go = &rect->gameObject();
    // The scale stays at 0 afterwards. Bringing the piece back takes both an active object and a
    // restored scale, as in Show and OnPause.
    engine::DOScale(rect->transform(), 0.0f, SCALE_OUT_SECONDS)
        .SetDelay(delay)
        .SetUpdate(true)
        .OnComplete([go] { go->SetActive(false); });
}

// The plain forms set the starting opacity themselves, so the fade plays in full even for a piece
// that was already visible.
void GameBarController::ShowByFade(engine::Graphic* graphic, float delay) {
    Fade(graphic, 0, true, 1, delay);
}

void GameBarController::ShowByFade(IconView* icon, float delay) {
    Fade(GroupOf(icon), 0, true, 1, delay);
}

// Jumps to full opacity before fading, whatever the piece showed until then, and switches it off
// at the end.
void GameBarController::HideByFade(engine::Graphic* graphic, float delay) {
    Fade(graphic, 1, true, 0, delay);
}

void GameBarController::HideByFade(IconView* icon, float delay) {
    Fade(GroupOf(icon), 1, true, 0, delay);
}

// The 01 forms begin at whatever opacity the piece has now, which suits calls repeated on many
// screen switches.
void GameBarController::ShowByFade01(engine::Graphic* graphic, float delay) {
    Fade(graphic, 0, false, 1, delay);
}

void GameBarController::ShowByFade01(IconView* icon, float delay) {
    Fade(GroupOf(icon), 0, false, 1, delay);
}

void GameBarController::HideByFade01(engine::Graphic* graphic, float delay) {
    Fade(graphic, 1, false, 0, delay);
}

void GameBarController::HideByFade01(IconView* icon, float delay) {
    Fade(GroupOf(icon), 1, false, 0, delay);
}

// --- diamonds ---

void GameBarController::SetDiamondValue(int value) {
    if (txtDiamondValue != nullptr)
        txtDiamondValue->text = std::to_string(value);
}

void GameBarController::ShowStoredDiamonds() {
    SetDiamondValue(Wallet::Balance());
}

void GameBarController::OnDiamondsChanged(const DiamondChange& change) {
    // Positive for a gain, negative for spending. Going from 100 to 80 gives -20, which is passed
    // to DecreaseDiamond as 20.
    const int amount = change.after - change.before;
    // There is no default branch, so a new reason needs a case of its own or the label keeps its
    // old number.
    switch (change.reason) {
        case DiamondReason::VideoReward:
        case DiamondReason::ShareReward:
        case DiamondReason::ComplimentVideo:
            IncreaseDiamond(amount, false);
            break;
        case DiamondReason::ComplimentClaim:
            IncreaseDiamond(amount, true);
            break;
        case DiamondReason::BoardDiamond:
            // The gem is on its way from the block (Block::FlyDiamond).
            StartRoutine(C_IncreaseSingleDiamond());
            break;
        case DiamondReason::DiamondBlock:
            // No motion for this one: the new balance is written straight away.
            ShowStoredDiamonds();
            break;
        case DiamondReason::BoosterUse:
        case DiamondReason::SkinPurchase:
            DecreaseDiamond(-amount);
            break;
    }
}

// The whole effect is laid out with delays from one moment: dim in by 0.15 s, glow in by 0.3 s,
// shadow in by 0.6 s and out by 1.15 s, glow and dimming both gone at 1.4 s. The count runs beside
// it in C_IncreaseDiamond, so moving one time means checking the others.
void GameBarController::IncreaseDiamond(int volume, bool isLessThanNormal) {
    // The counter may be switched off, as before the tutorial's end, and the gems need it as their
    // goal.
    SetActive(shopDiamondButton, true);

    SetScale(imgGlow, 0);
    SetActive(imgFade, true);
    if (imgFadeCanvasGroup != nullptr)
        engine::DOFade(*imgFadeCanvasGroup, 0.9f, 0.15f).SetUpdate(true);
    if (imgGlow != nullptr) {
        engine::DOScale(imgGlow->transform(), 1.0f, 0.15f).SetDelay(0.15f).SetUpdate(true);
        // Starts at 1.1 s, long after the growth has ended at 0.3 s, so the two tweens on the same
        // scale never run together.
        engine::DOScale(imgGlow->transform(), 0.0f, 0.3f).SetDelay(1.1f).SetUpdate(true);
    }
    if (imgShadow != nullptr) {
        engine::DOFade(*imgShadow, 1, 0.3f).SetDelay(0.3f).SetUpdate(true);
        engine::DOFade(*imgShadow, 0, 0.3f).SetDelay(0.85f).SetUpdate(true);
    }
    if (imgFadeCanvasGroup != nullptr) {
        engine::GameObject* layer = imgFade != nullptr ? &imgFade->gameObject() : nullptr;
        engine::DOFade(*imgFadeCanvasGroup, 0, 0.15f)
            .SetDelay(1.25f)
            .SetUpdate(true)
            .OnComplete([layer] {
                // The layer is switched off only once it has faded to 0, so it does not disappear
                // with a jump.
                if (layer != nullptr)
                    layer->SetActive(false);
            });
    }
    if (auto* gems = GemEffectManager::instance())
        gems->DoAnimGem(diamond, isLessThanNormal);
    StartRoutine(C_IncreaseDiamond(volume, isLessThanNormal));
}

// Without a gem manager the answer is 0, which makes C_IncreaseDiamond skip its counting loop and
// write the balance directly.
int GameBarController::FlyingGemCount(bool isLessThanNormal) const {
    const auto* gems = GemEffectManager::instance();
    return gems != nullptr ? gems->BurstGemCount(isLessThanNormal) : 0;
}

engine::Routine GameBarController::C_IncreaseDiamond(int volume, bool isLessThanNormal) {
    // Together with the next wait this holds the old number for one second, while the screen dims
    // and the gems set out.
    co_await engine::WaitForSecondsRealtime(0.1f);
    co_await engine::WaitForSecondsRealtime(0.9f);
    // One step for each gem in the burst, so the count lasts longer when more gems fly.
    const float duration =
        static_cast<float>(FlyingGemCount(isLessThanNormal)) * GemEffectManager::BURST_STEP_SECONDS;
    // The wallet already holds the gain, so the old number is worked back from it: a balance of
    // 120 with a volume of 20 counts from 100.
    const int from = Wallet::Balance() - volume;
    float elapsed = 0;
    // A duration of 0 never enters the loop, so the division inside cannot be by zero.
    while (elapsed < duration) {
        const float shown = engine::mathf::LerpUnclamped(
            static_cast<float>(from), static_cast<float>(from + volume), elapsed / duration);
        // The cast drops the fraction, so 109.9 is shown as 109 and the full amount appears only
        // with the final write.
        SetDiamondValue(static_cast<int>(shown));
        co_await engine::NextFrame();
        elapsed += engine::Time::unscaledDeltaTime();
    }
    // Needed because the loop stops before showing the last value. Reading the wallet afresh also
    // picks up a change that came in during the count.
    SetDiamondValue(Wallet::Balance());
}

engine::Routine GameBarController::C_IncreaseSingleDiamond() {
    // Matches the single gem's flight: 0.1 s to leave the block, 0.5 s to arrive.
    co_await engine::WaitForSecondsRealtime(0.1f);
    co_await engine::WaitForSecondsRealtime(0.5f);
    // Reads the balance after the waits, so gems collected close together end on the right total
    // whichever routine finishes last.
    SetDiamondValue(Wallet::Balance());
}

void GameBarController::DecreaseDiamond(int volume) {
    StartRoutine(C_DecreaseDiamond(volume));
}

engine::Routine GameBarController::C_DecreaseDiamond(int volume) {
    constexpr float DURATION = 0.4f;
    // The amount has already been taken from the wallet. With 80 left after spending 20, the label
    // counts down from 100 to 80.
    const int to = Wallet::Balance();
    const int from = to + volume;
    float elapsed = 0;
    while (elapsed < DURATION) {
        const float shown = engine::mathf::LerpUnclamped(
            static_cast<float>(from), static_cast<float>(to), elapsed / DURATION);
        SetDiamondValue(static_cast<int>(shown));
        co_await engine::NextFrame();
        // Real time, so the count goes on while the game's time scale is 0.
        elapsed += engine::Time::unscaledDeltaTime();
    }
    SetDiamondValue(Wallet::Balance());
}

void GameBarController::UpdateDiamonText() {
    if (txtDiamond != nullptr)
        txtDiamond->text = std::to_string(Wallet::Balance());
}

// --- crowns ---

void GameBarController::OnBeatTheBest(bool isRestore) {
    StartRoutine(C_BeatTheBest(isRestore));
}

engine::Routine GameBarController::C_BeatTheBest(bool isRestore) {
    // Runs on game time, unlike the diamond routines, so a pause holds the crown back too. The
    // colour is read after the wait and so belongs to the skin in use by then.
    co_await engine::WaitForSeconds(0.2f);
    const Color best = SkinManager::CurrentSkinProperty().gBBestText;
    // Restoring a run shows the end state at once, with no blend and no bounce.
    if (isRestore) {
        SetIconColor(crownBest, best);
        if (crownScore != nullptr) {
            crownScore->gameObject().SetActive(true);
            SetScale(crownScore, 1);
        }
        co_return;
    }
    if (crownBest != nullptr) {
        IconView* crown = crownBest;
        const Color from = IconColor(crown);
        engine::DOValue(
            0, 1, 0.3f,
            [crown, from, best](float k) {
                // The last step writes the exact skin colour, so no rounding from the blend
                // remains.
                SetIconColor(crown, k == 1 ? best : engine::tweenmath::Blend(from, best, k));
            },
            &crown->gameObject())
            .SetTarget(crown);
    }
    // Stops an earlier bounce first, so that two sequences do not write the same scale.
    _sequence.Kill();
    if (crownScore != nullptr) {
        // The reset scaled it out and put it away; the bounce is how it comes back.
        crownScore->gameObject().SetActive(true);
        engine::Transform& t = crownScore->transform();
        engine::Sequence& seq = engine::DOSequence();
        // Grows to 2.0, dips to 0.8 and settles at 1.0, taking 0.4 s in all.
        seq.Append(engine::DOScale(t, 2.0f, 0.2f))
            .Append(engine::DOScale(t, 0.8f, 0.1f))
            .Append(engine::DOScale(t, 1.0f, 0.1f))
            .SetUpdate(true)
            .SetLink(&crownScore->gameObject());
        // The handle is kept so that OnReplay can stop a bounce that is still playing.
        _sequence = seq.handle();
    }
}

void GameBarController::OnReplay() {
    SetIconColor(crownBest, normal);
    // Has to come before the scale is set, or a running bounce would enlarge the crown again on
    // its next step.
    _sequence.Kill();
    SetScale(crownScore, 0);
}

void GameBarController::OnPause() {
    SetIconColor(crownScore, normal);
    // Sets scale and activity together, since either one alone may have been used to hide the
    // crown.
    SetScale(crownScore, 1);
    SetActive(crownScore, true);
    SetIconColor(crownBest, SkinManager::CurrentSkinProperty().gBBestText);
    SetActive(bestText, true);
    SetActive(crownBest, true);
}

// Leaves the crown inactive and at zero scale once the shrink is done, which is why C_BeatTheBest
// switches it on again.
void GameBarController::HideCrownScore() {
    HideByScale(RectOf(crownScore));
    SetIconColor(crownBest, normal);
}

void GameBarController::CheckVisibleHighScore() {
    // A high score of 0 counts as none yet, and the best label and both crowns are hidden.
    const bool visible = GameData::GetHighScore() != 0;
    SetActive(bestText, visible);
    SetActive(crownScore, visible);
    SetActive(crownBest, visible);
}

// --- small pieces ---

void GameBarController::ShowPauseRedCircle() {
    SetActive(imgPauseRedCircle, true);
}

void GameBarController::HidePauseRedCircle() {
    SetActive(imgPauseRedCircle, false);
}

// Brings in the two pieces that StartAnimation switched off for a player still in the tutorial.
void GameBarController::FinishTutorial() {
    Show(pauseButton, eDirection::Right, SLIDE_DELAY);
    Show(shopDiamondButton, eDirection::Left, SLIDE_DELAY);
}

void GameBarController::UpdatePauseSprite(bool isClose) {
    if (imgPause != nullptr)
        imgPause->SetIcon(isClose ? backSprite : pauseSprite);
}

void GameBarController::UpdateNotiImage() {
    const int n = SkinManager::IsSomethingNew();
    SetActive(noti, n > 0);
    // With nothing new the old number is left in place, since it is hidden together with the dot.
    if (n > 0 && notiText != nullptr)
        notiText->text = std::to_string(n);
}

void GameBarController::RewindColorSetAnim() {
    // Stops the old cycle even when there is no changer, and before a new one is made, so two
    // loops never recolour the button at once.
    colorSetTween.Kill();
    if (colorSetAnim == nullptr)
        return;
    // The skin button's animation: icon and ring swap the skin's two theme colours.
    ButtonThemeColorChanger* changer = colorSetAnim;
    changer->SetColor01();
    changer->SetParentColor01();
    engine::Sequence& seq = engine::DOSequence();
    // Shows the first colours for one step and the second for another, without end. Linking the
    // sequence to the button's object keeps the endless loop from outliving the button.
    seq.AppendInterval(COLOR_SET_STEP_SECONDS)
        .AppendCallback([changer] {
            changer->SetColor02();
            changer->SetParentColor02();
        })
        .AppendInterval(COLOR_SET_STEP_SECONDS)
        .AppendCallback([changer] {
            changer->SetColor01();
            changer->SetParentColor01();
        })
        .SetLoops(-1)
        .SetUpdate(true)
        .SetLink(&changer->gameObject());
    colorSetTween = seq.handle();
}

void GameBarController::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    // Most calls here keep the present alpha, so a theme change cannot make a hidden or half-faded
    // piece appear.
    for (engine::UIImage* i : topsAndBots)
        ExtensionMethods::SetColorWithOutAlpha(i, skin.gBTopAndBot);
    // The counter and the prices sit on the buttons' colour at 70 % over the board: on a
    // light skin the bar's light colour fades into it, and the score's ink reads instead.
    const engine::Color capsule =
        engine::mathf::LerpUnclamped(skin.bgColor, skin.gBModeAndPause, CAPSULE_ALPHA);
    // The capsule colour is the mix the eye sees: a channel of 0.2 behind and 0.8 in front gives
    // 0.2 + 0.6 * 0.7 = 0.62. The ink is then picked against that mix and not against the pure
    // button colour.
    const engine::Color ink = ColorContrast::BetterInk(capsule, skin.gBTopAndBot, skin.gBScoreText);
    for (engine::UILabel* l : txtPrices)
        ExtensionMethods::SetColorWithOutAlpha(l, ink);
    ExtensionMethods::SetColorWithOutAlpha(txtDiamondValue, ink);
    for (engine::UIImage* i : btnGameBars)
        ExtensionMethods::SetColorWithOutAlpha(i, skin.gBModeAndPause);
    ExtensionMethods::SetColorWithOutAlpha(imgDiamonBg, skin.gBModeAndPause);
    // The price backs and the counter are see-through by design, so their alpha is written along
    // with the colour.
    for (engine::UIImage* i : imgPriceBG) {
        if (i != nullptr)
            i->color = skin.gBModeAndPause.WithAlpha(CAPSULE_ALPHA);
    }
    // The hit area is drawn as the counter's capsule: it follows the buttons' colour.
    if (imgDiamondShop != nullptr)
        imgDiamondShop->color = skin.gBModeAndPause.WithAlpha(CAPSULE_ALPHA);
    ExtensionMethods::SetColorWithOutAlpha(scoreText, skin.gBScoreText);
    ExtensionMethods::SetColorWithOutAlpha(txtPromoText, skin.gBScoreText);
    ExtensionMethods::SetColorWithOutAlpha(txtPolicy, skin.gBScoreText);
    ExtensionMethods::SetColorWithOutAlpha(bestText, skin.gBBestText);
    const GameManager* gm = GameManager::instance();
    // Without a GameManager the score counts as 0.
    const int score = gm != nullptr ? gm->Score() : 0;
    // The best crown keeps the normal colour while the run is behind: with a best of 500, a score
    // of 480 is normal and 500 takes the skin's colour. At 0 against 0 the score is not lower, so
    // the skin's colour applies.
    SetIconColor(crownBest, score < GameData::GetHighScore() ? normal : skin.gBBestText);
    ExtensionMethods::SetColorWithOutAlpha(imgPromoBG, skin.bgColor);
    ExtensionMethods::SetColorWithOutAlpha(imgThemeBG, skin.gBThemeBg);
    ExtensionMethods::SetColorWithOutAlpha(shopDiamonTab, skin.gBDiamonTab);
    SetIconColor(shopDiamonPlus, skin.gBDiamonPlus);
    for (IconView* icon : barIcons)
        SetIconColor(icon, skin.gBScoreText);
    // The colour set cycles between this skin's colours from now on.
    if (colorSetTween.IsActive())
        RewindColorSetAnim();
}

}  // namespace blendrix
