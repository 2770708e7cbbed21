/*
 * Builds the rating card and hands its pieces to StateRateUs. The objects are created under the
 * state's own transform, their pointers are stored in its fields, and the buttons call its methods
 * when clicked. The heart, texts and stars share one moving parent, while the rate and later
 * buttons hang from the root. Star pops are added to the screen's animator if it has one, and a
 * closing UpdateTheme settles the colours once the pointers are in place.
 */
#include "screens/rateus/RateUsScreen.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "presentation/SkinManager.h"
#include "screens/rateus/StateRateUs.h"
#include "ui/ScreenAnimator.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

constexpr int SORTING_ORDER = 30;
constexpr float BACKDROP_ALPHA = 0.86f;
constexpr Vec2 PANEL_POS{0, 110};
constexpr Vec2 PANEL_SIZE{900, 1180};
constexpr float FRAME = 6;
// Inside the moving part, whose centre sits 12 px above the screen's.
constexpr Vec2 CONTENT_SIZE{900, 1180};
constexpr float ICON_Y = 540;
constexpr float ICON_BG = 220;
constexpr float TITLE_Y = 370;
constexpr float SUBTITLE_Y = 280;
constexpr float STARS_Y = 130;
constexpr float STAR = 120;
// Stars are 120 wide, so this step leaves a gap of 25 between neighbours.
constexpr float STAR_STEP = 145;
constexpr float ENCOURAGE_Y = 10;
constexpr Vec2 RATE_SIZE{560, 170};
constexpr Vec2 LATER_POS{0, -370};
constexpr Vec2 LATER_SIZE{420, 120};
// The stars pop in one after another while the card settles.
constexpr float STARS_AT = 0.1f;
// Shorter than one pop, so the pops overlap: the first star starts at 0.1 s, the fifth at 0.1 + 4
// * 0.07 = 0.38 s, and the last is done at 0.68 s.
constexpr float STAR_STAGGER = 0.07f;
constexpr float STAR_POP = 0.3f;

engine::RectTransform* RectOf(engine::GameObject* go) {
    return go->GetComponent<engine::RectTransform>();
}
}  // namespace

StateRateUs* BuildRateUsScreen(engine::Scene& scene) {
    // The click listeners below keep this pointer, so the state must live as long as its buttons
    // can be hit; they sit under its own transform.
    StateRateUs* state = kit::CreateScreen<StateRateUs>(scene, ScreenName::RATE_US, SORTING_ORDER);
    StateRateUs& s = *state;
    engine::Transform* root = &state->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();

    s.imgDim = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));
    // A clear button over the dimmed board, so its press feedback shows nothing.
    engine::Button* background = engine::CreateButton(scene, "OnBackgroundClicked", root,
                                                      Color::Clear(), engine::ShapeKind::Rect);
    kit::Stretch(background);
    background->onClick.AddListener([state] { state->OnBackgroundClicked(); });
    background->firstFocusable = false;
    const kit::FramedCard framed =
        kit::FramedPanel(scene, root, PANEL_POS, PANEL_SIZE, FRAME, skin.gBTopAndBot, skin.bgColor);
    s.imgPanelFrame = framed.frame;
    s.imgPanel = framed.card;

    // The rate and later buttons are not inside this part, so moving it leaves them where they
    // are. That is why OnEnter puts btnOK back separately.
    engine::GameObject* content = engine::CreateUIObject(scene, "AnimationThing", root);
    s.animationThing = RectOf(content);
    kit::Place(s.animationThing, {{0.5f, 0.5f}, StateRateUs::ANIMATION_THING_POS, CONTENT_SIZE});
    engine::Transform* c = &content->transform();

    s.imgIconBackground =
        engine::CreateImage(scene, "IconBackground", c, skin.rText, engine::ShapeKind::Circle);
    kit::Place(s.imgIconBackground, {{0.5f, 0.5f}, {0, ICON_Y}, {ICON_BG, ICON_BG}});
    s.imgIconBackground->raycastTarget = false;
    s.imgIcon = kit::IconImage(scene, &s.imgIconBackground->transform(), "Icon", Icon::Heart,
                               skin.bgColor, {{0.5f, 0.5f}, {0, -4}, {130, 130}});

    s.txtRateUs = kit::Label(scene, c, "TxtRateUs", "RATE US", 96, skin.rText,
                             {{0.5f, 0.5f}, {0, TITLE_Y}, {800, 130}});
    s.txtWeNeed =
        kit::Label(scene, c, "TxtWeNeed", "We Need Your Support", 50, skin.rText.WithAlpha(0.75f),
                   {{0.5f, 0.5f}, {0, SUBTITLE_Y}, {800, 70}});
    s.txtWeNeed->bold = false;
    // Labels in txts are recoloured at full strength; those in hintTexts keep an opacity of their
    // own. UpdateTheme reads that opacity back from the label, so the alpha given at creation
    // matters.
    s.txts.push_back(s.txtRateUs);
    s.hintTexts.push_back(s.txtWeNeed);

    engine::GameObject* stars = engine::CreateUIObject(scene, "StarParent", c);
    kit::Place(RectOf(stars), {{0.5f, 0.5f}, {0, STARS_Y}, {5 * STAR_STEP, STAR}});
    s.starParent = stars;
    // Each star is a button (a tap or a key picks it); its picture pops in on its own.
    for (int i = 0; i < StateRateUs::STARS; ++i) {
        engine::GameObject* holder =
            engine::CreateUIObject(scene, "Star" + std::to_string(i + 1), &stars->transform());
        // Centres the row on the middle star: i = 0 lands at -290, i = 2 at 0 and i = 4 at 290.
        kit::Place(RectOf(holder), {{0.5f, 0.5f}, {(i - 2) * STAR_STEP, 0}, {STAR, STAR}});
        engine::Button* star = engine::CreateButton(scene, "OnStarClicked", &holder->transform(),
                                                    Color::Clear(), engine::ShapeKind::Circle);
        kit::Stretch(star);
        // The index is captured by value, as the loop variable is gone when a click comes.
        // OnStarClicked counts from 1, so the first star reports 1 and not 0.
        star->onClick.AddListener([state, i] { state->OnStarClicked(i + 1); });
        // Pushed from left to right, so star n is imgStars[n - 1]; ShowStars and OnStarClicked
        // rely on that order. The picture is a child of the button, so scaling it does not scale
        // the button.
        s.imgStars.push_back(kit::IconImage(scene, &star->transform(), "Icon", Icon::Rate,
                                            skin.rActiveStar,
                                            {{0.5f, 0.5f}, {0, 0}, {STAR, STAR}}));
    }

    engine::UILabel* encourage =
        kit::Label(scene, c, "EncourageText", "Five stars keep the blocks coming", 40,
                   skin.rText.WithAlpha(0.6f), {{0.5f, 0.5f}, {0, ENCOURAGE_Y}, {800, 60}});
    encourage->bold = false;
    s.encourageText = &encourage->gameObject();
    s.hintTexts.push_back(encourage);

    // Measured from the top of the screen, as the entry puts it back there.
    engine::Button* rate = engine::CreateButton(scene, "OnRateClicked", root, skin.rButton,
                                                engine::ShapeKind::RoundedRect);
    // OnEnter restores only the position, from the same constant, so the anchor chosen here has to
    // stay the one BTN_OK_POS is measured from.
    kit::Place(rate, {{0.5f, 1}, StateRateUs::BTN_OK_POS, RATE_SIZE});
    // Half the height, 85, turns the two short sides into half circles.
    rate->targetGraphic()->cornerRadius = RATE_SIZE.y / 2;
    rate->onClick.AddListener([state] { state->OnRateClicked(); });
    rate->firstFocusable = false;  // the store
    s.btnOK = RectOf(&rate->gameObject());
    s.firstFocus = rate;  // keys start on the way to the store, not on a star
    s.imgBack = rate->targetGraphic();
    // In neither text list, so a change of theme leaves this label white; only the button's fill,
    // kept as imgBack, follows the skin.
    s.txtRateText = kit::Label(scene, &rate->transform(), "TxtRateText", "RATE", 70, Color::White(),
                               {{0.5f, 0.5f}, {0, 0}, {460, 110}});

    engine::Button* later =
        engine::CreateButton(scene, "Back", root, Color::Clear(), engine::ShapeKind::Rect);
    kit::Place(later, {{0.5f, 0.5f}, LATER_POS, LATER_SIZE});
    later->onClick.AddListener([state] { state->Back(); });
    engine::UILabel* laterText =
        kit::Label(scene, &later->transform(), "TxtLater", "Later", 54, skin.rText.WithAlpha(0.7f),
                   {{0.5f, 0.5f}, {0, 0}, LATER_SIZE});
    laterText->bold = false;
    s.hintTexts.push_back(laterText);
    // Also read as a flag: OnRateClicked asks for a rating only while this object is active, and a
    // tap on the background is ignored as long as it is.
    s.btnLater = &later->gameObject();

    if (auto* animator = state->GetComponent<ScreenAnimator>()) {
        s.anim = animator;
        std::vector<IconView*> starViews = s.imgStars;
        // Shrinks the stars to nothing at the start, so none shows at full size before its turn.
        // Without an animator this never runs and the stars simply stay visible.
        animator->AddEvent(0, [starViews] {
            for (IconView* star : starViews)
                star->transform().localScale = {0, 0, 1};
        });
        for (size_t i = 0; i < starViews.size(); ++i) {
            engine::Transform* t = &starViews[i]->transform();
            animator->AddEvent(STARS_AT + static_cast<float>(i) * STAR_STAGGER, [t] {
                // Ends a pop left from an earlier run or from a picked star, which would otherwise
                // pull at the same scale. The new one runs in real time because OnEnter sets the
                // time scale to 0; OutBack overshoots full size a little before settling.
                engine::KillTweensOf(t);
                engine::DOScale(*t, 1, STAR_POP).SetEase(engine::Ease::OutBack).SetUpdate(true);
            });
        }
    }
    // Has to come last: it recolours through the pointers stored above, and raises the muted texts
    // to an opacity that reads on the current skin.
    s.UpdateTheme();
    return state;
}

}  // namespace blendrix
