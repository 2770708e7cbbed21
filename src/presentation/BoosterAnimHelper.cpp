/*
 * Runs the booster buttons' screen effects in three stages: cloaking them in and out, arming one
 * over a dark cover, and flying a tool to its mark before everything returns to rest. The static
 * calls reach the live instance and do nothing without one. Arming reorders canvases around the
 * cover and starts fades; the AfterUse methods fade back and undo the ordering when the last fade
 * ends. Each object's running tweens are generally killed before new ones start, so an interrupted
 * effect hands over to the next. The bar's resting order is read once in Awake, which must come
 * before the first arming overwrites it.
 */
#include "presentation/BoosterAnimHelper.h"

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "presentation/BoosterTarget.h"
#include "presentation/ToolAnimation.h"

namespace blendrix {

namespace {
using engine::Vec2;
using engine::Vec3;

// Canvas orders. At rest the buttons sit under the screens (20 and up) and the bar (50).
// While a booster is armed the bar drops under the cover and the chosen button rises.
constexpr int ORDER_PARENT_REST = 13;
constexpr int ORDER_BOOSTER_REST = 15;
// The armed stack depends on this value: bar 9, parents 10 and the other button 11 must stay below
// it, and the chosen button at 16 above it.
constexpr int ORDER_COVER = 12;
constexpr int ORDER_PARENT_UNDER = 10;
constexpr int ORDER_OTHER_UNDER = 11;
constexpr int ORDER_CHOSEN = 16;
constexpr int ORDER_BAR_UNDER = 9;
// Preview blocks go under the world cover (order 0) while it is up.
constexpr int PREVIEW_UNDER = -20;
constexpr int PREVIEW_REST = 0;
// How dark the cover gets, and how much of a button under it still shows.
constexpr float COVER_ALPHA = 0.78f;
constexpr float UNDER_ALPHA = 0.3f;
constexpr float LIGHT_ALPHA = 0.3f;
constexpr float LIFT_Y = 100;
constexpr float LIFT_X = 60;
constexpr float LIFT_SCALE = 2;

engine::CanvasGroup* CloakGroup(engine::Canvas* canvas) {
    return canvas != nullptr ? canvas->GetComponent<engine::CanvasGroup>() : nullptr;
}
// A canvas's content carries a group of its own, so dimming and the cloak multiply.
engine::CanvasGroup* DimGroup(engine::Canvas* canvas) {
    // front() on an empty child list is undefined, so a canvas without content simply has no dim
    // group, and FadeDim then skips it.
    if (canvas == nullptr || canvas->transform().children().empty())
        return nullptr;
    return canvas->transform().children().front()->gameObject().GetComponent<engine::CanvasGroup>();
}
void SetOrder(engine::Canvas* canvas, int order) {
    if (canvas != nullptr)
        canvas->sortingOrder = order;
}
// Starts from whatever alpha the group has now, so a dim reversed halfway turns round without a
// jump. Killing the old fade first keeps two tweens from writing the same alpha.
void FadeDim(engine::Canvas* canvas, float alpha, float duration) {
    if (engine::CanvasGroup* g = DimGroup(canvas)) {
        engine::KillTweensOf(g);
        engine::DOFade(*g, alpha, duration).SetUpdate(true);
    }
}
void FadeFrom0(engine::Graphic* g, float to, float duration) {
    if (g == nullptr)
        return;
    engine::KillTweensOf(g);
    // Unlike FadeDim, this restarts from fully transparent even if the graphic was already
    // visible.
    g->color.a = 0;
    engine::DOFade(*g, to, duration).SetUpdate(true);
}
engine::CanvasGroup* IconGroup(engine::RectTransform* icon) {
    return icon != nullptr ? icon->GetComponent<engine::CanvasGroup>() : nullptr;
}
}  // namespace

void BoosterAnimHelper::Awake() {
    // OnUseBooster overwrites the bar's order with 9, so the scene's own value has to be kept here
    // for the restore step.
    if (gamebarCavas != nullptr)
        barRestOrder = gamebarCavas->sortingOrder;
    // Inactive also means "not in flight": ToolGoto places a tool at its button only when it finds
    // it inactive.
    for (ToolAnimation* tool : {hammerAnimation, spannerAnimation}) {
        if (tool != nullptr)
            tool->gameObject().SetActive(false);
    }
}

// --- showing and hiding the buttons ---

void BoosterAnimHelper::Show(bool isAnim) {
    if (auto* helper = instance())
        helper->ShowButtons(isAnim);
}
void BoosterAnimHelper::Hide(bool isAnim) {
    if (auto* helper = instance())
        helper->HideButtons(isAnim);
}
// Stays true through the exit fade as well, because the cover canvas is deactivated only when
// AfterUseBooster's restore step runs.
bool BoosterAnimHelper::IsCoverUp() {
    const auto* helper = instance();
    return helper != nullptr && helper->fullCoverCanVas != nullptr &&
           helper->fullCoverCanVas->isActiveAndEnabled();
}

// The cloak is the inverse of visibility: 1 hides the buttons, 0 shows them, and 0.25 gives a
// group alpha of 0.75. Taps are accepted as soon as the value falls below 1, so a button can be
// pressed while it is still fading in.
void BoosterAnimHelper::SetCloak(float alpha) {
    invisibleCloak = alpha;
    for (engine::Canvas* c : {boosterRemoveCanVas, boosterSwapCanVas, boosterRemoveParentCanVas,
                              boosterSwapParentCanVas}) {
        if (engine::CanvasGroup* g = CloakGroup(c)) {
            g->alpha = 1 - alpha;
            g->blocksRaycasts = alpha < 1;  // a cloaked button takes no tap
        }
    }
}

void BoosterAnimHelper::SetBoosterCanvasesEnabled(bool on) {
    for (engine::Canvas* c : {boosterRemoveCanVas, boosterSwapCanVas, boosterRemoveParentCanVas,
                              boosterSwapParentCanVas}) {
        if (c != nullptr)
            c->SetEnabled(on);
    }
}

void BoosterAnimHelper::HideButtons(bool isAnim) {
    // Show and Hide both use the field's address as their tween key, so a call in one direction
    // stops a fade still running in the other.
    engine::KillTweensOf(&invisibleCloak);
    if (!isAnim) {
        SetCloak(1);
        SetBoosterCanvasesEnabled(false);
        return;
    }
    // The canvases stay enabled until the fade completes; disabling them at the start would make
    // the buttons vanish at once.
    engine::DOValue(
        invisibleCloak, 1, 0.15f, [this](float v) { SetCloak(v); }, &gameObject())
        .SetUpdate(true)
        .SetTarget(&invisibleCloak)
        .OnComplete([this] { SetBoosterCanvasesEnabled(false); });
}

void BoosterAnimHelper::ShowButtons(bool isAnim) {
    engine::KillTweensOf(&invisibleCloak);
    // Must precede the fade, since a hide leaves these canvases disabled and the fade would
    // otherwise run unseen.
    SetBoosterCanvasesEnabled(true);
    if (!isAnim) {
        SetCloak(0);
        return;
    }
    engine::DOValue(
        invisibleCloak, 0, 0.3f, [this](float v) { SetCloak(v); }, &gameObject())
        .SetUpdate(true)
        .SetTarget(&invisibleCloak);
}

// --- entering a booster ---

void BoosterAnimHelper::OnUseBooster() {
    if (fullCoverCanVas != nullptr) {
        fullCoverCanVas->gameObject().SetActive(true);
        fullCoverCanVas->sortingOrder = ORDER_COVER;
    }
    if (worldCover != nullptr) {
        worldCover->gameObject().SetActive(true);
        FadeFrom0(worldCover, COVER_ALPHA, 0.15f);
    }
    SetOrder(boosterRemoveParentCanVas, ORDER_PARENT_UNDER);
    SetOrder(boosterSwapParentCanVas, ORDER_PARENT_UNDER);
    FadeDim(boosterRemoveParentCanVas, UNDER_ALPHA, 0.15f);
    FadeDim(boosterSwapParentCanVas, UNDER_ALPHA, 0.15f);
    FadeFrom0(imgButtonClose, 1, 0.15f);
    if (gamebarGroup != nullptr) {
        engine::KillTweensOf(gamebarGroup);
        gamebarGroup->blocksRaycasts = false;  // the bar waits until the booster is left
        engine::DOFade(*gamebarGroup, UNDER_ALPHA, 0.15f).SetUpdate(true);
    }
    // AfterUseBooster hangs its restore step on this label's fade-out, and FadeFrom0 kills that
    // fade when a booster is armed again before it ends.
    FadeFrom0(txtInstruction, 1, 0.3f);
    FadeFrom0(txtBoosterName, 1, 0.3f);
    FadeFrom0(imgLight, LIGHT_ALPHA, 0.3f);
    SetOrder(gamebarCavas, ORDER_BAR_UNDER);
    if (target != nullptr)
        target->SetPreviewBlocksOrder(PREVIEW_UNDER);
}

void BoosterAnimHelper::DimButtons(engine::Canvas* chosen, engine::Canvas* other) {
    SetOrder(chosen, ORDER_CHOSEN);
    SetOrder(other, ORDER_OTHER_UNDER);
    // The chosen button is faded to 1 explicitly because it may still be at 0.3 from the other
    // booster having been armed.
    FadeDim(chosen, 1, 0.15f);
    FadeDim(other, UNDER_ALPHA, 0.15f);
}

void BoosterAnimHelper::ShowGlow(engine::GameObject* glow) {
    if (glow == nullptr)
        return;
    glow->SetActive(true);
    engine::Transform& t = glow->transform();
    engine::KillTweensOf(&t);
    t.localScale = Vec3{0, 0, 0};
    engine::DOScale(t, 1.0f, 0.3f).SetUpdate(true);
}

void BoosterAnimHelper::SetOverlayTexts(const std::string& name, const std::string& instruction) {
    if (txtBoosterName != nullptr)
        txtBoosterName->text = name;
    if (txtInstruction != nullptr)
        txtInstruction->text = instruction;
}

void BoosterAnimHelper::OnUseBoosterRemove() {
    if (hammerAnimation != nullptr)
        hammerAnimation->PlayDefault();
    ShowGlow(lightHammerParent);
    OnUseBooster();
    DimButtons(boosterRemoveCanVas, boosterSwapCanVas);
    HilightBooster(rectHammer, 0);
    SetOverlayTexts(boosterHammerDisplayName, hammerInstruction);
}

void BoosterAnimHelper::OnUseBoosterSwap() {
    if (spannerAnimation != nullptr)
        spannerAnimation->PlayDefault();
    ShowGlow(lightSpannerParent);
    OnUseBooster();
    DimButtons(boosterSwapCanVas, boosterRemoveCanVas);
    HilightBooster(rectSpanner, -291);
    SetOverlayTexts(boosterSwapDisplayName, swapInstruction);
}

void BoosterAnimHelper::HilightBooster(engine::RectTransform* rect, float offsetX) {
    if (rect == nullptr)
        return;
    // The position tween belongs to the rect and the scale tween to its transform, so both targets
    // need killing.
    engine::KillTweensOf(rect);
    engine::KillTweensOf(&rect->transform());
    // Must come before GetScreenRect below, which has to measure the resting place; measuring a
    // lifted icon would count the lift twice.
    rect->anchoredPosition = {};
    // The hammer's offset of 0 gives (60, 100); the spanner's -291 gives (-231, 100).
    const Vec2 lifted{offsetX + LIFT_X, LIFT_Y};
    engine::DOScale(rect->transform(), LIFT_SCALE, 0.3f).SetUpdate(true);
    engine::DOAnchorPos(*rect, lifted, 0.3f).SetUpdate(true);
    if (imgLight == nullptr)
        return;
    // The glow waits where the tool is going, in the cover's frame (centre origin, y up).
    const engine::Rect resting = rect->GetScreenRect();
    const Vec2 centre = resting.Center();
    // Shifts the origin from the corner to the centre and flips y, then adds the lift. An icon
    // resting exactly mid-screen maps to (0, 0), so with the hammer's lift the light lands at (60,
    // 100).
    if (auto* light = imgLight->GetComponent<engine::RectTransform>()) {
        light->anchoredPosition = {centre.x - engine::REFERENCE_WIDTH / 2 + lifted.x,
                                   engine::REFERENCE_HEIGHT / 2 - centre.y + lifted.y};
    }
}

// --- leaving a booster ---

void BoosterAnimHelper::AfterUseBoosterHammer() {
    if (hammerAnimation != nullptr)
        hammerAnimation->Stop();
    if (hammerAnimationChildren != nullptr)
        engine::DOLocalRotate(*hammerAnimationChildren, 0, 0.15f).SetUpdate(true);
    AfterUseBooster();
    // The icon slides home over 0.3 s while HideTool fades it back in over 0.15 s, so it is opaque
    // again halfway through the slide.
    LoLightBooster(rectHammer);
    HideTool(hammerAnimation, rectHammer);
    if (lightHammerParent != nullptr)
        lightHammerParent->SetActive(false);
}

void BoosterAnimHelper::AfterUseBoosterSpanner() {
    if (spannerAnimation != nullptr)
        spannerAnimation->Stop();
    if (spannerAnimationChildren != nullptr)
        engine::DOLocalRotate(*spannerAnimationChildren, 0, 0.15f).SetUpdate(true);
    AfterUseBooster();
    LoLightBooster(rectSpanner);
    HideTool(spannerAnimation, rectSpanner);
    if (lightSpannerParent != nullptr)
        lightSpannerParent->SetActive(false);
}

void BoosterAnimHelper::AfterUseBooster() {
    // Fades from the present alpha, so leaving during the entry fade does not flash. The tween is
    // returned so that the caller can attach a completion step, and is null when there is no
    // graphic.
    auto fadeOut = [](engine::Graphic* g, float duration) -> engine::Tween* {
        if (g == nullptr)
            return nullptr;
        engine::KillTweensOf(g);
        return &engine::DOFade(*g, 0, duration).SetUpdate(true);
    };
    if (gamebarGroup != nullptr) {
        engine::KillTweensOf(gamebarGroup);
        engine::DOFade(*gamebarGroup, 1, 0.15f).SetUpdate(true);
    }
    fadeOut(worldCover, 0.15f);
    fadeOut(imgButtonClose, 0.15f);
    fadeOut(imgLight, 0.3f);
    fadeOut(txtBoosterName, 0.3f);
    for (engine::Canvas* c : {boosterRemoveCanVas, boosterSwapCanVas, boosterRemoveParentCanVas,
                              boosterSwapParentCanVas})
        FadeDim(c, 1, 0.3f);
    // Deferred because deactivating the covers at once would cut their fades short. Until it runs,
    // the bar brightens but still takes no taps.
    auto restore = [this] {
        if (fullCoverCanVas != nullptr)
            fullCoverCanVas->gameObject().SetActive(false);
        if (worldCover != nullptr)
            worldCover->gameObject().SetActive(false);
        SetOrder(boosterRemoveParentCanVas, ORDER_PARENT_REST);
        SetOrder(boosterSwapParentCanVas, ORDER_PARENT_REST);
        SetOrder(boosterRemoveCanVas, ORDER_BOOSTER_REST);
        SetOrder(boosterSwapCanVas, ORDER_BOOSTER_REST);
        SetOrder(gamebarCavas, barRestOrder);
        if (gamebarGroup != nullptr)
            gamebarGroup->blocksRaycasts = true;
        if (target != nullptr)
            target->SetPreviewBlocksOrder(PREVIEW_REST);
    };
    // At 0.3 s this is among the longest fades, so the others have had their time when it
    // completes. With no instruction label there is nothing to wait for, and the restore runs
    // immediately rather than leaving the cover up.
    if (engine::Tween* last = fadeOut(txtInstruction, 0.3f))
        last->OnComplete(restore);
    else
        restore();
}

void BoosterAnimHelper::LoLightBooster(engine::RectTransform* rect) {
    if (rect == nullptr)
        return;
    engine::KillTweensOf(rect);
    engine::KillTweensOf(&rect->transform());
    engine::DOScale(rect->transform(), 1.0f, 0.3f).SetUpdate(true);
    engine::DOAnchorPos(*rect, {}, 0.3f).SetUpdate(true);
}

// Only passes the request on; the overlay is taken down by the AfterUse methods, not here.
void BoosterAnimHelper::OnCloseBoosterClicked() {
    if (target != nullptr)
        target->CancelBooster();
}

// --- the flight and the strike ---

void BoosterAnimHelper::HammerGoto(Vec2 to) {
    ToolGoto(hammerAnimation, rectHammer, to, "HammerSmash", false);
    if (lightHammerParent != nullptr)
        lightHammerParent->SetActive(false);
}

void BoosterAnimHelper::SpannerGoto(Vec2 to, bool isSecondTime) {
    // On a second flight the tool's current tweens are kept, and as it is already active it sets
    // off from where it is instead of from the button.
    ToolGoto(spannerAnimation, rectSpanner, to, "SpannerSpan", isSecondTime);
    if (lightSpannerParent != nullptr)
        lightSpannerParent->SetActive(false);
}

// Fades the light, brings the tool out if needed, then straightens it while it flies. The strike
// clip starts after the 0.5 s flight and a 0.2 s pause, about 0.7 s in all.
void BoosterAnimHelper::ToolGoto(ToolAnimation* tool, engine::RectTransform* icon, Vec2 to,
                                 const char* clip, bool keepTweens) {
    if (imgLight != nullptr) {
        engine::KillTweensOf(imgLight);
        engine::DOFade(*imgLight, 0, 0.3f).SetUpdate(true);
    }
    if (tool == nullptr)
        return;
    engine::Transform& t = tool->transform();
    if (!tool->gameObject().activeSelf()) {
        // The tool leaves the button's lifted icon from where the player sees it.
        const engine::Camera* camera = engine::Camera::main();
        // Subtracting the offset puts the tool's centre, not its origin, on the icon: for an icon
        // at world (2, -3) and an offset of (0.5, 0.5), the origin goes to (1.5, -3.5). Without an
        // icon or camera the tool starts from its last position.
        if (icon != nullptr && camera != nullptr)
            t.SetPosition(camera->ScreenToWorldPoint(icon->GetScreenRect().Center()) -
                          tool->centreOffset);
        // Hidden at once so that icon and tool are not both seen; HideTool fades it back.
        if (engine::CanvasGroup* g = IconGroup(icon))
            g->alpha = 0;
        t.localRotation = 0;
        tool->gameObject().SetActive(true);
    }
    if (!keepTweens)
        engine::KillTweensOf(&t);
    engine::DOLocalRotate(t, 0, 0.15f).SetUpdate(true);
    // The callbacks run long after this call returns, so they capture an owned copy rather than
    // the caller's pointer.
    std::string clipName = clip;
    engine::DOMove(t, {to.x, to.y, 0}, 0.5f)
        .SetEase(engine::Ease::InBack)
        .OnComplete([tool, clipName] {
            engine::DOSequence()
                .AppendInterval(0.2f)
                .SetUpdate(true)
                .SetLink(&tool->gameObject())
                .OnComplete([tool, clipName] { tool->Play(clipName); });
        });
}

void BoosterAnimHelper::HideTool(ToolAnimation* tool, engine::RectTransform* icon) {
    if (tool != nullptr) {
        // Ends a flight still under way, whose completion would otherwise go on to start the
        // strike on a hidden tool.
        engine::KillTweensOf(&tool->transform());
        tool->gameObject().SetActive(false);
    }
    if (engine::CanvasGroup* g = IconGroup(icon)) {
        engine::KillTweensOf(g);
        engine::DOFade(*g, 1, 0.15f).SetUpdate(true);
    }
}

}  // namespace blendrix
