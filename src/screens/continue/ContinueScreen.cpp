/*
 * Builds the countdown screen and hands its parts to StateContinue, which runs the count, the
 * offer and the decline. The two durations are copied into the state here, so the constants in
 * this file override the defaults in the class. Button clicks go straight to the state's handlers,
 * while the animator's event starts the clock. The decline begins hidden and disabled, and the
 * state reveals it as the count runs.
 */
#include "screens/continue/ContinueScreen.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "presentation/SkinManager.h"
#include "screens/continue/StateContinue.h"
#include "ui/MessageLine.h"
#include "ui/ScreenAnimator.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

constexpr int SORTING_ORDER = 25;
constexpr float BACKDROP_ALPHA = 0.9f;
// Six seconds give the numbers 5 to 0 one second each: the ring is full after five, and 0 stays up
// for the last one.
constexpr float TIME_TO_END = 6;
constexpr float TIME_TO_NO_THANKS = 2;
constexpr Vec2 RING_POS{0, 170};
constexpr float RING_DIAMETER = 470;
constexpr float RING_BAND = 30;
// A 30 wide band drawn inwards from 470 leaves an opening 410 across, so this disc keeps a gap of
// 20 all round.
constexpr float INNER_DIAMETER = 370;
constexpr Vec2 PLAY_ON_POS{0, -290};
constexpr Vec2 PLAY_ON_SIZE{640, 170};
constexpr Vec2 NO_THANKS_POS{0, -500};
constexpr Vec2 NO_THANKS_SIZE{520, 140};
// Between the ring and the play-on button.
constexpr Vec2 MESSAGE_POS{0, -135};
// The ring ends at 170 - 235 = -65 and the button starts at -290 + 85 = -205. The line covers -100
// to -170, which leaves 35 clear on both sides.
constexpr Vec2 MESSAGE_SIZE{900, 70};

// Places its image at RING_POS whatever the diameter, which keeps the track, the disc and the
// filling band concentric. The band's thickness is set for rings alone.
engine::UIImage* Circle(engine::Scene& scene, engine::Transform* parent, const char* name,
                        engine::ShapeKind shape, float diameter, Color color) {
    engine::UIImage* image = engine::CreateImage(scene, name, parent, color, shape);
    kit::Place(image, {{0.5f, 0.5f}, RING_POS, {diameter, diameter}});
    image->raycastTarget = false;
    if (shape == engine::ShapeKind::Ring)
        image->thickness = RING_BAND;
    return image;
}
}  // namespace

StateContinue* BuildContinueScreen(engine::Scene& scene) {
    StateContinue* state =
        kit::CreateScreen<StateContinue>(scene, ScreenName::CONTINUE, SORTING_ORDER);
    StateContinue& s = *state;
    s.defaultTimeToEnd = TIME_TO_END;
    s.defaultTimeToNoThanks = TIME_TO_NO_THANKS;
    engine::Transform* root = &state->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();

    s.imgDim = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));
    s.txtContinue = kit::Label(scene, root, "TxtContinue", "CONTINUE?", 100, skin.cContinueText,
                               {{0.5f, 0.5f}, {0, 590}, {900, 140}});

    // The ring: a track and an inner disc behind the filling band and the number.
    s.imgBackwardCircle = Circle(scene, root, "BackwardCircle", engine::ShapeKind::Ring,
                                 RING_DIAMETER, skin.cBackwardCircke);
    s.imgSmallBackwardCircle = Circle(scene, root, "SmallBackwardCircle", engine::ShapeKind::Circle,
                                      INNER_DIAMETER, skin.cBackwardCircke);
    s.imgTimeCircle = Circle(scene, root, "TimeCircle", engine::ShapeKind::Ring, RING_DIAMETER,
                             skin.cFrontCircle);
    // The band has the same size as the track under it and covers it gradually, from nothing at
    // fillAmount 0 to the full circle at 1.
    s.imgTimeCircle->fillMethod = engine::FillMethod::Radial360;
    s.imgTimeCircle->fillAmount = 0;
    // Agrees with the first number of a six second count; OnEnter writes the real one from
    // defaultTimeToEnd.
    s.txtTime = kit::Label(scene, root, "TxtTime", "5", 190, skin.cCountNumberText,
                           {{0.5f, 0.5f}, RING_POS, {320, 240}});

    engine::Button* playOn = engine::CreateButton(scene, "OnPlayOnClicked", root, skin.cPlayOnBtn,
                                                  engine::ShapeKind::RoundedRect);
    kit::Place(playOn, {{0.5f, 0.5f}, PLAY_ON_POS, PLAY_ON_SIZE});
    playOn->targetGraphic()->cornerRadius = PLAY_ON_SIZE.y / 2;
    playOn->onClick.AddListener([state] { state->OnPlayOnClicked(); });
    s.imgPlayOn = playOn->targetGraphic();
    s.firstFocus = playOn;  // the keys' ring starts on the offer, never on the decline
    s.imgVideo = kit::IconImage(scene, &playOn->transform(), "ImgVideo", Icon::Video,
                                skin.cPlayOnTextAndIcon, {{0.5f, 0.5f}, {-205, 0}, {90, 90}});
    s.txtPlayOn = kit::Label(scene, &playOn->transform(), "TxtPlayOn", "PLAY ON", 68,
                             skin.cPlayOnTextAndIcon, {{0.5f, 0.5f}, {55, 0}, {370, 110}});

    // The decline is a plain link: an invisible target under its label.
    engine::Button* noThanks = engine::CreateButton(scene, "OnNothanksClicked", root,
                                                    Color::Clear(), engine::ShapeKind::Rect);
    kit::Place(noThanks, {{0.5f, 0.5f}, NO_THANKS_POS, NO_THANKS_SIZE});
    noThanks->onClick.AddListener([state] { state->OnNothanksClicked(); });
    // The button's own object stays active, so this flag is what keeps the invisible target from
    // being pressed. The state sets it once the label has faded in.
    noThanks->interactable = false;
    noThanks->firstFocusable = false;
    s.noThanksBtn = noThanks;
    s.txtNoThanks = kit::Label(scene, &noThanks->transform(), "TxtNoThanks", "No, thanks", 56,
                               skin.cNoThanksText, {{0.5f, 0.5f}, {0, 0}, NO_THANKS_SIZE});
    s.txtNoThanks->bold = false;
    // Hides the label alone. The state also reads this active flag to tell whether the decline has
    // already been revealed during this visit.
    s.txtNoThanks->gameObject().SetActive(false);

    s.message = MessageLine::Build(scene, root, "TxtMessage", 48, skin.cContinueText,
                                   {{0.5f, 0.5f}, MESSAGE_POS, MESSAGE_SIZE});

    if (auto* animator = state->GetComponent<ScreenAnimator>()) {
        s.anim = animator;
        // OnEnter starts the count itself when it is entered without animation or when anim is
        // null. Setting anim together with this event leaves one starter for each case.
        animator->AddEvent(animator->inSeconds, [state] { state->StartCount(); });
    }
    // Needs the image and label pointers stored above, since it recolours the parts through them.
    s.UpdateTheme();
    return state;
}

}  // namespace blendrix
