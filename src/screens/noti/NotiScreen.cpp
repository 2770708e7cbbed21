/*
 * Lays out the screen that asks the player to allow notifications: a framed card with a bell, a
 * title, two lines of text and two buttons. Widgets are stored in the StateNoti fields, and the
 * buttons call back into that state, which holds the behaviour. Colours are set as each piece is
 * made, and UpdateTheme runs once at the end, when the fields it may need are filled. The bell's
 * pop is hooked to the screen's animator, if it has one.
 */
#include "screens/noti/NotiScreen.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "presentation/SkinManager.h"
#include "screens/noti/StateNoti.h"
#include "ui/ScreenAnimator.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

constexpr int SORTING_ORDER = 30;
constexpr float BACKDROP_ALPHA = 0.86f;
// Positions here are measured from the screen's centre, not the card's. The card spans 540 down to
// -460, so the bell's disc (top at 490) and the cancel button (bottom at -420) stay inside it.
// Moving the card means moving the other positions too.
constexpr Vec2 PANEL_POS{0, 40};
constexpr Vec2 PANEL_SIZE{900, 1000};
constexpr float FRAME = 6;
constexpr Vec2 ICON_POS{0, 380};
constexpr float ICON_BG = 220;
constexpr Vec2 TITLE_POS{0, 200};
constexpr Vec2 BODY_POS{0, 90};
constexpr Vec2 BODY2_POS{0, 30};
constexpr Vec2 ALLOW_POS{0, -170};
constexpr Vec2 ALLOW_SIZE{560, 170};
constexpr Vec2 CANCEL_POS{0, -360};
constexpr Vec2 CANCEL_SIZE{420, 120};
// The bell pops once as the card settles.
constexpr float RING_AT = 0.2f;
}  // namespace

StateNoti* BuildNotiScreen(engine::Scene& scene) {
    StateNoti* state = kit::CreateScreen<StateNoti>(scene, ScreenName::NOTI, SORTING_ORDER);
    StateNoti& s = *state;
    engine::Transform* root = &state->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();

    s.imgTransparentBg = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));
    const kit::FramedCard framed =
        kit::FramedPanel(scene, root, PANEL_POS, PANEL_SIZE, FRAME, skin.gBTopAndBot, skin.bgColor);
    s.imgPanelFrame = framed.frame;
    s.imgBg = framed.card;

    s.imgIconBackground =
        engine::CreateImage(scene, "IconBackground", root, skin.rText, engine::ShapeKind::Circle);
    kit::Place(s.imgIconBackground, {{0.5f, 0.5f}, ICON_POS, {ICON_BG, ICON_BG}});
    s.imgIconBackground->raycastTarget = false;
    // A child of the disc, so it follows the disc's place and scale; the later punch acts on the
    // bell alone.
    s.imgIcon = kit::IconImage(scene, &s.imgIconBackground->transform(), "Bell", Icon::Bell,
                               skin.bgColor, {{0.5f, 0.5f}, {0, 0}, {130, 130}});

    s.txts.push_back(kit::Label(scene, root, "TxtTitle", "DON'T MISS A DAY", 84, skin.rText,
                                {{0.5f, 0.5f}, TITLE_POS, {800, 120}}));
    const char* const lines[2] = {"Allow notifications and we will",
                                  "remind you to beat your best"};
    // The two lines are separate labels 60 apart, the same as their height, so they read as one
    // paragraph without overlapping.
    const Vec2 at[2] = {BODY_POS, BODY2_POS};
    for (int i = 0; i < 2; ++i) {
        engine::UILabel* line =
            kit::Label(scene, root, i == 0 ? "TxtBody" : "TxtBody2", lines[i], 44,
                       skin.rText.WithAlpha(0.75f), {{0.5f, 0.5f}, at[i], {800, 60}});
        line->bold = false;
        s.hintTexts.push_back(line);
    }

    engine::Button* allow =
        kit::TextButton(scene, root, "OnOKClicked", "ALLOW", skin.rButton, Color::White(),
                        {{0.5f, 0.5f}, ALLOW_POS, ALLOW_SIZE}, [state] { state->OnOKClicked(); });
    s.imgAllow = allow->targetGraphic();

    // The button's own image is clear, so only its text is seen, but the whole 420 by 120 area
    // belongs to the button.
    engine::Button* cancel = engine::CreateButton(scene, "OnCancelClicked", root, Color::Clear(),
                                                  engine::ShapeKind::Rect);
    kit::Place(cancel, {{0.5f, 0.5f}, CANCEL_POS, CANCEL_SIZE});
    cancel->onClick.AddListener([state] { state->OnCancelClicked(); });
    engine::UILabel* cancelText =
        kit::Label(scene, &cancel->transform(), "TxtNotNow", "Not now", 54,
                   skin.rText.WithAlpha(0.7f), {{0.5f, 0.5f}, {0, 0}, CANCEL_SIZE});
    cancelText->bold = false;
    // Joins the two body lines in hintTexts, apart from the title in txts; all three of these
    // labels are made with a lowered alpha.
    s.hintTexts.push_back(cancelText);

    // Without an animator the screen still works: s.anim is left as it was and the bell does not
    // pop.
    if (auto* animator = state->GetComponent<ScreenAnimator>()) {
        s.anim = animator;
        engine::Transform* bell = &s.imgIcon->transform();
        animator->AddEvent(RING_AT, [bell] {
            // If the event fires again during an earlier punch, the bell may be caught at an odd
            // scale. Ending that tween and restoring scale 1 gives the new punch a proper base;
            // otherwise the bell could settle at the wrong size.
            engine::KillTweensOf(bell);
            bell->localScale = {1, 1, 1};
            // SetUpdate(true) runs the punch on unscaled time, so it plays even while the time
            // scale is 0.
            engine::DOPunchScale(*bell, {0.22f, 0.22f, 0}, 0.5f, 7).SetUpdate(true);
        });
    }
    s.UpdateTheme();
    return state;
}

}  // namespace blendrix
