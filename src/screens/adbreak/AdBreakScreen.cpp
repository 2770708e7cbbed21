/*
 * Builds the ad-break screen and hands its pieces to a StateAdbreak through public pointers. The
 * backdrop hangs on the screen's root, while the icon, texts and bar hang on Part1, so moving that
 * one rectangle moves the whole card. An event on the entry animation starts the count, after
 * which the state fills the bar itself.
 */
#include "screens/adbreak/AdBreakScreen.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "presentation/SkinManager.h"
#include "screens/adbreak/StateAdbreak.h"
#include "ui/ScreenAnimator.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Vec2;

// Over the other screens and prompts, under the top bar's pieces that stay drawn.
constexpr int SORTING_ORDER = 35;
constexpr float BACKDROP_ALPHA = 0.92f;
constexpr Vec2 PART1_POS{0, 60};
constexpr Vec2 PART1_SIZE{900, 760};
// The Y values from here on are offsets from Part1's centre, positive upwards.
constexpr float ICON_Y = 210;
constexpr float ICON_DISC = 230;
constexpr float ICON = 120;
constexpr float TITLE_Y = 10;
constexpr float SUBTITLE_Y = -90;
constexpr float BAR_Y = -230;
constexpr Vec2 BAR_SIZE{620, 30};
}  // namespace

StateAdbreak* BuildAdBreakScreen(engine::Scene& scene) {
    StateAdbreak* state =
        kit::CreateScreen<StateAdbreak>(scene, ScreenName::AD_BREAK, SORTING_ORDER);
    StateAdbreak& s = *state;
    engine::Transform* root = &state->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();

    s.imgDim = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));

    engine::GameObject* part1 = engine::CreateUIObject(scene, "Part1", root);
    s.part1 = part1->GetComponent<engine::RectTransform>();
    kit::Place(s.part1, {{0.5f, 0.5f}, PART1_POS, PART1_SIZE});
    // Read back after Place, so it holds the resting position that OnEnter returns the card to.
    s.part1OriginPos = s.part1->anchoredPosition;
    engine::Transform* p = &part1->transform();

    engine::UIImage* disc = engine::CreateImage(scene, "IconDisc", p, skin.aIcon.WithAlpha(0.14f),
                                                engine::ShapeKind::Circle);
    kit::Place(disc, {{0.5f, 0.5f}, {0, ICON_Y}, {ICON_DISC, ICON_DISC}});
    disc->raycastTarget = false;
    s.imgIconDisc = disc;
    s.imgVideo = kit::IconImage(scene, p, "ImgVideo", Icon::Video, skin.aIcon,
                                {{0.5f, 0.5f}, {0, ICON_Y}, {ICON, ICON}});

    s.part1Text = kit::Label(scene, p, "Part1Text", "AD BREAK", 112, skin.aText,
                             {{0.5f, 0.5f}, {0, TITLE_Y}, {880, 150}});
    engine::UILabel* sub =
        kit::Label(scene, p, "TxtThanks", "A short ad keeps the game free", 50,
                   skin.aText.WithAlpha(0.72f), {{0.5f, 0.5f}, {0, SUBTITLE_Y}, {880, 80}});
    sub->bold = false;
    s.txtThanks = sub;

    // A corner radius of half the height, 15 for a height of 30, gives fully round ends.
    engine::UIImage* track = kit::Panel(scene, p, "FillTrack", {{0.5f, 0.5f}, {0, BAR_Y}, BAR_SIZE},
                                        skin.aText.WithAlpha(0.14f), BAR_SIZE.y / 2);
    track->raycastTarget = false;
    s.imgTrack = track;
    s.imgFill = kit::Panel(scene, p, "ImgFill", {{0.5f, 0.5f}, {0, BAR_Y}, BAR_SIZE}, skin.aIcon,
                           BAR_SIZE.y / 2);
    s.imgFill->raycastTarget = false;
    // The fill lies on the same rectangle as its track; its length changes through fillAmount, not
    // through its size.
    s.imgFill->fillMethod = engine::FillMethod::Horizontal;
    s.imgFill->fillAmount = 0;

    // Without an animator anim stays null, and OnEnter then starts the count itself.
    if (auto* animator = state->GetComponent<ScreenAnimator>()) {
        s.anim = animator;
        animator->AddEvent(animator->inSeconds, [state] { state->StartCount(); });
    }
    // Comes last because it recolours through the pointers set above.
    s.UpdateTheme();
    return state;
}

}  // namespace blendrix
