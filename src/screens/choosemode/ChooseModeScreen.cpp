/*
 * Lays out the mode chooser: a backdrop, a title and two buttons made by one helper that differ in
 * text, colours, height and handler. The helper returns the pieces it made, and the builder stores
 * them in the StateChooseMode, which later recolours, dims and marks them. Taps go straight to the
 * state's handlers through the captured pointer.
 */
#include "screens/choosemode/ChooseModeScreen.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "presentation/SkinManager.h"
#include "screens/choosemode/StateChooseMode.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

constexpr int SORTING_ORDER = 20;
constexpr float BACKDROP_ALPHA = 0.9f;
constexpr Vec2 BUTTON_SIZE{780, 230};

// Carries the pieces of one button back to the builder, which copies the pointers into the state's
// fields for that mode.
struct ModeButton {
    engine::UIImage* fill;
    engine::UILabel* caption;
    engine::UILabel* check;
    engine::UILabel* info;
};

// The y given is the button's centre, measured from the screen's centre. The caption and check
// mark are children of the button, but the info line hangs on root, so moving or hiding the button
// alone would leave the line behind.
ModeButton Mode(engine::Scene& scene, engine::Transform* root, const char* name,
                const char* caption, const char* info, Color fill, Color ink, Color infoInk,
                float y, std::function<void()> onClick) {
    engine::Button* button =
        engine::CreateButton(scene, name, root, fill, engine::ShapeKind::RoundedRect);
    kit::Place(button, {{0.5f, 0.5f}, {0, y}, BUTTON_SIZE});
    button->targetGraphic()->cornerRadius = 60;
    button->onClick.AddListener(std::move(onClick));
    engine::UILabel* text = kit::Label(scene, &button->transform(), "Caption", caption, 84, ink,
                                       {{0.5f, 0.5f}, {0, 0}, {520, 120}});
    // The current mode's mark (DejaVu Sans has the heavy check mark).
    engine::UILabel* check = kit::Label(scene, &button->transform(), "Check", "\u2714", 72, ink,
                                        {{1, 0.5f}, {-90, 0}, {100, 100}});
    check->bold = false;
    // Placed 60 below the button's lower edge: for y = 200 the edge is at 200 - 115 = 85 and the
    // line's centre at 25.
    engine::UILabel* line = kit::Label(scene, root, "Info", info, 44, infoInk,
                                       {{0.5f, 0.5f}, {0, y - BUTTON_SIZE.y / 2 - 60}, {860, 70}});
    line->bold = false;
    return {button->targetGraphic(), text, check, line};
}
}  // namespace

StateChooseMode* BuildChooseModeScreen(engine::Scene& scene) {
    StateChooseMode* state =
        kit::CreateScreen<StateChooseMode>(scene, ScreenName::CHOOSE_MODE, SORTING_ORDER);
    StateChooseMode& s = *state;
    engine::Transform* root = &state->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();

    s.imgTransparentBg = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));
    s.txtTitle = kit::Label(scene, root, "Title", "CHOOSE MODE", 88, skin.gBScoreText,
                            {{0.5f, 0.5f}, {0, 480}, {900, 120}});

    // Both check marks are built the same way; ShowCurrentMode, called on entry, decides which one
    // stays visible.
    const ModeButton classic =
        Mode(scene, root, "OnClassicClicked", "CLASSIC", "The board stays put", skin.cMClassicBtn,
             skin.cMClassicText, skin.gBScoreText, 200, [state] { state->OnClassicClicked(); });
    s.imgClassicBtn = classic.fill;
    s.txtClassic = classic.caption;
    s.txtClassicCheck = classic.check;
    s.txtClassicInfo = classic.info;

    // With y = -230 the button spans -345 to -115, clear of the first mode's info line, which ends
    // at -10.
    const ModeButton time = Mode(
        scene, root, "OnTimeClicked", "TIME", "The board sinks \u2014 keep it up", skin.cMTimeBtn,
        skin.cMTimeText, skin.gBScoreText, -230, [state] { state->OnTimeClicked(); });
    s.imgTimeBtn = time.fill;
    s.txtTime = time.caption;
    s.txtTimeCheck = time.check;
    s.txtTimeInfo = time.info;
    return state;
}

}  // namespace blendrix
