/*
 * Builds the play screen's widgets in drawing order and hands back the state object with its
 * pointers filled in. The dimming layer comes first, the sign with its ring, dot and label next,
 * and the touch panel last. The sign starts hidden and StateGame fades it in when needed. Pointer
 * events take another path: from the panel straight to the game manager, with StateGame only
 * switching the panel on and off.
 */
#include "screens/game/GameScreen.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "game/GameManager.h"
#include "screens/game/StateGame.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

// Callers use the result unchecked, so the component must sit on an object that has a
// RectTransform.
engine::RectTransform* Rect(engine::Component* c) {
    return c->GetComponent<engine::RectTransform>();
}

// Pins the widget to a single anchor point, with pos as the offset from it and size as its full
// width and height.
void Place(engine::Component* c, Vec2 anchor, Vec2 pos, Vec2 size) {
    engine::RectTransform* r = Rect(c);
    r->SetAnchors(anchor);
    r->anchoredPosition = pos;
    r->sizeDelta = size;
}
}  // namespace

StateGame* BuildGameScreen(engine::Scene& scene, engine::Transform* canvas) {
    engine::GameObject* screen = engine::CreateUIObject(scene, ScreenName::GAME, canvas);
    Rect(screen->AddComponent<engine::CanvasGroup>())->Stretch();
    auto* state = screen->AddComponent<StateGame>();

    // The sign: a dimming layer, a ring and a label, all transparent to the pointer.
    engine::UIImage* dim = engine::CreateImage(scene, "TapToPlayDim", &screen->transform(),
                                               Color(0.05f, 0.06f, 0.1f, 0));
    Rect(dim)->Stretch();
    // The dim layer stays active with alpha 0, so it must not take part in pointer hits.
    dim->raycastTarget = false;
    state->imgBG = dim;

    engine::GameObject* sign = engine::CreateUIObject(scene, "TapToPlay", &screen->transform());
    Place(sign->AddComponent<engine::CanvasGroup>(), {0.5f, 0.5f}, {0, -60}, {520, 520});
    // Fading this one group shows or hides ring, dot and label together.
    state->partTapToPlay = sign->GetComponent<engine::CanvasGroup>();
    state->partTapToPlay->alpha = 0;
    state->partTapToPlay->blocksRaycasts = false;
    // Inactive as well as transparent, until ShowTapToPlay activates it and raises the alpha.
    sign->SetActive(false);

    engine::UIImage* ring = engine::CreateImage(scene, "TapToPlayRing", &sign->transform(),
                                                Color::White(), engine::ShapeKind::Ring);
    Place(ring, {0.5f, 0.5f}, {0, 40}, {300, 300});
    ring->thickness = 14;
    ring->raycastTarget = false;
    state->imgTapToPlayBG = ring;

    engine::UIImage* fg = engine::CreateImage(scene, "TapToPlayDot", &sign->transform(),
                                              Color::White(), engine::ShapeKind::Circle);
    // Same offset as the ring, so the 120 wide dot stays centred inside the 300 wide circle.
    Place(fg, {0.5f, 0.5f}, {0, 40}, {120, 120});
    fg->raycastTarget = false;
    state->imgTapToPlayFG = fg;

    engine::UILabel* label =
        engine::CreateLabel(scene, "TapToPlayText", &sign->transform(), "TAP TO PLAY", 64);
    Place(label, {0.5f, 0.5f}, {0, -190}, {700, 90});
    state->txtTapToPlay = label;

    // Last, so it is on top: the invisible panel every board touch comes through.
    engine::UIImage* panel =
        engine::CreateImage(scene, "TouchPanel", &screen->transform(), Color::Clear());
    Rect(panel)->Stretch();
    auto* events = panel->gameObject().AddComponent<engine::PointerEvents>();
    // The manager is looked up on each event instead of being captured, so the screen can be built
    // before it exists; touches without a manager are dropped.
    events->onDown = [](const engine::PointerEventData& data) {
        if (auto* gm = GameManager::instance())
            gm->OnPointerDown(data.position);
    };
    events->onDrag = [](const engine::PointerEventData& data) {
        if (auto* gm = GameManager::instance())
            gm->OnPointerDrag(data.position);
    };
    events->onUp = [](const engine::PointerEventData& data) {
        if (auto* gm = GameManager::instance())
            gm->OnPointerUp(data.position);
    };
    // StateGame opens and closes board input through this panel's raycastTarget.
    state->panelTouch = panel;
    return state;
}

}  // namespace blendrix
