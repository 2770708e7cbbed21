/*
 * Builds the reward prompt's objects once and stores in Compliment's fields the parts that it
 * works with later. No game rule is decided here: clicks and animator events are forwarded to the
 * state through captured plain pointers, and all of those objects hang under the state's own
 * transform. The video button and the claim button occupy the same spot, and both the claim and
 * the decline end in OnOKClick. UpdateTheme runs last, once the fields have been filled.
 */
#include "screens/compliment/ComplimentScreen.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "presentation/SkinManager.h"
#include "screens/compliment/Compliment.h"
#include "ui/ScreenAnimator.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

constexpr int SORTING_ORDER = 30;
constexpr float BACKDROP_ALPHA = 0.9f;
// Positions are offsets from the centre of the parent, with y growing upwards, so the screen reads
// from the badge at 470 down to the decline at -500.
constexpr Vec2 BADGE_POS{0, 470};
constexpr float BADGE = 300;
constexpr float HALO = 420;
constexpr Vec2 PRAISE_POS{0, 190};
constexpr Vec2 REWARD_POS{0, -10};
constexpr Vec2 MAIN_BUTTON_POS{0, -290};
constexpr Vec2 MAIN_BUTTON_SIZE{640, 170};
constexpr Vec2 NO_THANKS_POS{0, -500};
constexpr Vec2 NO_THANKS_SIZE{520, 140};
// A fixed colour, unlike the texts and buttons, which take theirs from the current skin.
const Color DIAMOND_BLUE = Color::FromHex("#5CD6FF");
// The badge lands as the card settles, then the reward pops.
constexpr float POP_AT = 0.22f;

// The video button: the video icon and the tripled reward's caption.
engine::Button* VideoButton(engine::Scene& scene, engine::Transform* root, Compliment* state,
                            const SkinProperty& skin) {
    engine::Button* button = engine::CreateButton(scene, "OnTripleClick", root, skin.rButton,
                                                  engine::ShapeKind::RoundedRect);
    kit::Place(button, {{0.5f, 0.5f}, MAIN_BUTTON_POS, MAIN_BUTTON_SIZE});
    // Half the height, 170 / 2 = 85, turns both ends into half circles. Deriving it from the size
    // keeps the pill shape when the size changes.
    button->targetGraphic()->cornerRadius = MAIN_BUTTON_SIZE.y / 2;
    button->onClick.AddListener([state] { state->OnTripleClick(); });
    kit::IconImage(scene, &button->transform(), "ImgVideo", Icon::Video, Color::White(),
                   {{0.5f, 0.5f}, {-200, 0}, {90, 90}});
    // The icon spans -245 to -155 and the caption box -150 to 250, so they sit side by side
    // without overlapping inside the 640 wide button. Widening either one means moving the other.
    kit::Label(scene, &button->transform(), "Caption", "CLAIM x3", 66, Color::White(),
               {{0.5f, 0.5f}, {50, 0}, {400, 110}});
    return button;
}
}  // namespace

Compliment* BuildComplimentScreen(engine::Scene& scene) {
    Compliment* state = kit::CreateScreen<Compliment>(scene, ScreenName::COMPLIMENT, SORTING_ORDER);
    Compliment& s = *state;
    engine::Transform* root = &state->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();

    // At 0.9 alpha a tenth of the board still shows through.
    s.imgDim = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));

    // The rainbow badge: a soft halo and the rainbow block's own colours behind a star.
    engine::GameObject* badge = engine::CreateUIObject(scene, "Badge", root);
    kit::Place(badge->GetComponent<engine::RectTransform>(),
               {{0.5f, 0.5f}, BADGE_POS, {BADGE, BADGE}});
    // Created before the disc and the star so that it lies behind them. At 420 against the disc's
    // 300 it shows as a faint rim 60 wide all round.
    engine::UIImage* halo =
        engine::CreateImage(scene, "Halo", &badge->transform(), Color::White().WithAlpha(0.08f),
                            engine::ShapeKind::Circle);
    kit::Place(halo, {{0.5f, 0.5f}, {0, 0}, {HALO, HALO}});
    // Decoration only: it must not catch presses, and neither must the disc below.
    halo->raycastTarget = false;
    engine::UIImage* disc = engine::CreateImage(scene, "Rainbow", &badge->transform(),
                                                Color::White(), engine::ShapeKind::Circle);
    kit::Place(disc, {{0.5f, 0.5f}, {0, 0}, {BADGE, BADGE}});
    disc->raycastTarget = false;
    s.imgRainbow = disc;
    kit::IconImage(scene, &badge->transform(), "Star", Icon::Rate, Color::White(),
                   {{0.5f, 0.5f}, {0, 6}, {170, 170}});

    s.txtCompliment = kit::Label(scene, root, "TxtCompliment", "", 84, skin.rText,
                                 {{0.5f, 0.5f}, PRAISE_POS, {960, 130}});
    // Lets a long praise shrink from 84 down to 44 to stay within its 960 wide box.
    s.txtCompliment->minFontSize = 44;
    s.txts.push_back(s.txtCompliment);

    // The reward: its amount beside a diamond, centred together.
    engine::GameObject* reward = engine::CreateUIObject(scene, "Reward", root);
    kit::Place(reward->GetComponent<engine::RectTransform>(),
               {{0.5f, 0.5f}, REWARD_POS, {520, 170}});
    kit::IconImage(scene, &reward->transform(), "Diamond", Icon::Diamond, DIAMOND_BLUE,
                   {{0.5f, 0.5f}, {-110, 0}, {130, 130}});
    s.txtReward = kit::Label(scene, &reward->transform(), "TxtReward", "+0", 130, skin.rText,
                             {{0.5f, 0.5f}, {110, 0}, {300, 170}});
    // The label box starts at 110 - 150 = -40 and the diamond ends at -110 + 65 = -45. Left
    // alignment therefore keeps the number right beside the diamond, however many digits it has.
    s.txtReward->alignment = engine::TextAlign::Left;
    s.txts.push_back(s.txtReward);

    s.btnTriple = VideoButton(scene, root, state, skin);
    s.btnTriple->firstFocusable = false;
    s.buttonVideo = &s.btnTriple->gameObject();
    s.imgButtons.push_back(s.btnTriple->targetGraphic());

    // Same place and size as the video button and created after it, so with both objects active
    // this one would cover the offer. That is why each object is kept in its own field, to be
    // shown or hidden separately.
    engine::Button* claim = kit::TextButton(
        scene, root, "OnOKClick", "CLAIM", skin.rButton, Color::White(),
        {{0.5f, 0.5f}, MAIN_BUTTON_POS, MAIN_BUTTON_SIZE}, [state] { state->OnOKClick(); });
    s.buttonClaim = &claim->gameObject();
    // Without a video the claim is the way on; with one the ring starts on the decline,
    // which takes the plain reward: a key never starts an ad by itself.
    s.firstFocus = claim;
    s.imgButtons.push_back(claim->targetGraphic());

    // The decline is a plain link that still takes the plain reward.
    engine::Button* noThanks = engine::CreateButton(scene, "OnNothankClick", root, Color::Clear(),
                                                    engine::ShapeKind::Rect);
    kit::Place(noThanks, {{0.5f, 0.5f}, NO_THANKS_POS, NO_THANKS_SIZE});
    // The same handler as the claim button, so declining the video and claiming without one follow
    // a single path.
    noThanks->onClick.AddListener([state] { state->OnOKClick(); });
    // The label is as large as the button, so the text is centred in the whole pressable area.
    engine::UILabel* noThanksText = s.txtNoThanks =
        kit::Label(scene, &noThanks->transform(), "TxtNoThanks", "No, thanks", 56,
                   skin.rText.WithAlpha(0.7f), {{0.5f, 0.5f}, {0, 0}, NO_THANKS_SIZE});
    noThanksText->bold = false;
    s.buttonNothank = &noThanks->gameObject();

    // The pop and the call to ShowInterToGame both depend on the animator; without one neither is
    // registered.
    if (auto* animator = state->GetComponent<ScreenAnimator>()) {
        s.anim = animator;
        engine::Transform* badgeT = &badge->transform();
        engine::Transform* rewardT = &reward->transform();
        animator->AddEvent(POP_AT, [badgeT, rewardT] {
            for (engine::Transform* t : {badgeT, rewardT}) {
                // A punch swings around the scale it starts from. An earlier one cut off halfway
                // would leave the object slightly too large or small, so it is stopped and the
                // scale put back to 1 before the new punch begins.
                engine::KillTweensOf(t);
                t->localScale = {1, 1, 1};
                engine::DOPunchScale(*t, {0.18f, 0.18f, 0}, 0.45f, 6).SetUpdate(true);
            }
        });
        // After OK the interstitial comes as the prompt goes.
        animator->AddOutEndEvent([state] { state->ShowInterToGame(); });
    }
    s.UpdateTheme();
    return state;
}

}  // namespace blendrix
