/*
 * Puts a spinning arc and a status text on a canvas of its own, over the other screens. Build
 * makes the widgets once and leaves the panel inactive. Show then sets the text, takes the time
 * hold and activates the panel, Update turns the arc while showing is set, and InstantHide undoes
 * what Show did. When the play field is current, Show also sets the time scale to 0 and
 * InstantHide sets it to 1, so a caller that wants the board to stay frozen must set 0 again after
 * hiding.
 */
#include "screens/loading/LoadingOverlay.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
constexpr float BACKDROP_ALPHA = 0.97f;
constexpr float SPIN_DIAMETER = 150;
constexpr float SPIN_BAND = 16;
constexpr float SPIN_ARC = 0.28f;  // of the circle
constexpr engine::Vec2 SPIN_POS{0, 150};
}  // namespace

LoadingOverlay* LoadingOverlay::Build(engine::Scene& scene) {
    engine::Canvas* canvas = engine::CreateCanvas(scene, "LoadingOverlay", SORTING_ORDER);
    // The component sits on the canvas object, not on the panel, so switching the panel off leaves
    // the overlay itself active.
    auto* overlay = canvas->gameObject().AddComponent<LoadingOverlay>();
    engine::Transform* root = &canvas->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();

    engine::UIImage* backdrop = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));
    backdrop->gameObject().name = "LoadingPanel";
    overlay->panel = &backdrop->gameObject();
    engine::Transform* p = &backdrop->transform();

    engine::UIImage* track = engine::CreateImage(
        scene, "LoadingTrack", p, skin.aText.WithAlpha(0.12f), engine::ShapeKind::Ring);
    kit::Place(track, {{0.5f, 0.5f}, SPIN_POS, {SPIN_DIAMETER, SPIN_DIAMETER}});
    track->thickness = SPIN_BAND;
    track->raycastTarget = false;
    overlay->imgSpin =
        engine::CreateImage(scene, "LoadingSpin", p, skin.aIcon, engine::ShapeKind::Ring);
    kit::Place(overlay->imgSpin, {{0.5f, 0.5f}, SPIN_POS, {SPIN_DIAMETER, SPIN_DIAMETER}});
    overlay->imgSpin->thickness = SPIN_BAND;
    overlay->imgSpin->fillMethod = engine::FillMethod::Radial360;
    // The arc covers 0.28 of the ring, about 101 degrees; the faint full ring behind it shows the
    // rest of the track.
    overlay->imgSpin->fillAmount = SPIN_ARC;
    overlay->imgSpin->raycastTarget = false;

    overlay->txtStatus = kit::Label(scene, p, "TxtLoading", "", 46, skin.aText.WithAlpha(0.85f),
                                    {{0.5f, 0.5f}, {0, -20}, {960, 80}});
    overlay->panel->SetActive(false);
    return overlay;
}

const std::string& LoadingOverlay::Text() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string none;
    return txtStatus != nullptr ? txtStatus->text : none;
}

void LoadingOverlay::Show(const std::string& text) {
    showing = true;
    // On a second Show without a hide between, emplace destroys the old hold and makes a new one,
    // so there is one hold at most.
    hold.emplace();
    if (txtStatus)
        txtStatus->text = text;
    if (panel) {
        // Recoloured on each show: the skin may have changed since the last one.
        const SkinProperty& skin = SkinManager::CurrentSkinProperty();
        if (auto* backdrop = panel->GetComponent<engine::UIImage>())
            backdrop->color = skin.bgColor.WithAlpha(BACKDROP_ALPHA);
        if (imgSpin)
            imgSpin->color = skin.aIcon;
        panel->SetActive(true);
    }
    // The board waits under the panel; InstantHide runs it again.
    StateManager* sm = StateManager::instance();
    if (sm != nullptr && sm->CurrentStateName() == ScreenName::GAME)
        engine::Time::SetTimeScale(0);
}

void LoadingOverlay::InstantHide() {
    showing = false;
    hold.reset();
    if (panel)
        panel->SetActive(false);
    StateManager* sm = StateManager::instance();
    // Other screens keep the time scale they chose; StateNoti, for example, holds it at 0 while it
    // is open.
    if (sm != nullptr && sm->CurrentStateName() == ScreenName::GAME)
        engine::Time::SetTimeScale(1);
}

// At 300 degrees a second a 0.1 s frame turns the arc by 30. The remainder keeps the angle within
// one turn: -350 - 30 = -380 becomes -20.
void LoadingOverlay::Update() {
    if (!showing || imgSpin == nullptr)
        return;
    // Clockwise on screen: the image's rotation turns counter-clockwise.
    imgSpin->rotation = std::fmod(
        imgSpin->rotation - SPIN_DEGREES_PER_SECOND * engine::Time::unscaledDeltaTime(), 360.0f);
}

}  // namespace blendrix
