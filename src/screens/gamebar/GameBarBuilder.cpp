/*
 * Builds the bar's object tree and hands the pieces that later move, change colour or change text
 * to the controller through its pointers. BuildGameBar makes the canvas and the controller first,
 * then runs one helper per group in drawing order, taking first colours from the skin current at
 * that moment. Taps are wired here too: most go to the controller's handlers, while the mode
 * button asks the StateManager itself and the privacy card answers to a PolicyController on its
 * own canvas. The side buttons hang from one row so that they shift together; the score labels
 * hang from the canvas root.
 */
#include "screens/gamebar/GameBarBuilder.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "presentation/ButtonThemeColorChanger.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/gamebar/GameBarController.h"
#include "screens/policy/PolicyController.h"
#include "services/ButtonShowNewGame.h"
#include "services/WWWImage.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::ShapeKind;
using engine::Vec2;

constexpr int SORTING_ORDER = 50;
constexpr int POLICY_SORTING_ORDER = 1001;  // above the input shield (1000)
constexpr float POLICY_VEIL_ALPHA = 0.88f;
constexpr engine::Vec2 POLICY_CARD{880, 560};
// The side buttons sit on one row centred this far below the frame's top edge (the row is
// what moves down on a screen with a cut-out).
constexpr float ROW_Y = -115;
// With its centre at -115, the row reaches from 40 to 190 units below the frame's top edge.
constexpr float ROW_HEIGHT = 150;
// The score's bottom edge and the best score's top edge, from the frame's top.
constexpr float SCORE_BOTTOM_Y = -150;
// Leaves 13 units under SCORE_BOTTOM_Y. The score grows upwards and the best score downwards from
// these two lines, so changing the height of either box cannot make them overlap.
constexpr float BEST_TOP_Y = -163;
// Measured from the row's centre: the counter spans x from -500 to -190, well clear of the pause
// group, whose left side is at 345 - 170 = 175.
constexpr Vec2 SHOP_POS{-345, 0};
constexpr Vec2 SHOP_SIZE{310, 100};
// The badge is as wide as the counter is high, so its left edge lies at -105 - 50 = -155, which is
// the counter's own left end, and it fills the rounded cap.
constexpr float BADGE_X = -105;  // the diamond's circle, inside the counter
// The tab is 80 wide and ends at 110 + 40 = 150, which is 5 inside the counter's right end at 155.
constexpr float TAB_X = 110;     // the "+" tab, inside the counter
constexpr Vec2 PAUSE_GROUP_POS{345, 0};
// The pause button covers 26 to 150 and the colour-set button -125 to -15, so 41 units stay free
// between them. Changing a size or an offset eats into that gap.
constexpr float PAUSE_X = 88;       // inside the pause group
constexpr float COLOR_SET_X = -70;  // inside the pause group
constexpr float PAUSE_SIZE = 124;
constexpr float COLOR_SET_SIZE = 110;
// Hangs under the counter: the button's top is at -135 + 55 = -80 from the row's centre, and the
// counter's bottom at -50.
constexpr Vec2 MODE_POS{-450, -135};
// These two colours do not come from the skin, and UpdateTheme leaves the pieces that use them
// alone.
const Color RED_DOT = Color::FromHex("#FF4D5E");
const Color DIAMOND_BLUE = Color::FromHex("#5CD6FF");

using kit::RectOf;

// Makes a round mark with touches off, so a tap that lands on it still reaches the button it
// overlaps.
engine::UIImage* Dot(engine::Scene& scene, engine::Transform* parent, const char* name, Vec2 pos,
                     float size) {
    engine::UIImage* dot = engine::CreateImage(scene, name, parent, RED_DOT, ShapeKind::Circle);
    kit::Place(dot, {{0.5f, 0.5f}, pos, {size, size}});
    dot->raycastTarget = false;
    return dot;
}

// The CanvasGroup is added at once because the controller fades icons through it; an icon may
// consist of several images or labels, and one alpha covers them all.
IconView* FadingIcon(engine::Scene& scene, engine::Transform* parent, const char* name, Icon icon,
                     Color color, const kit::Box& box) {
    IconView* view = kit::IconImage(scene, parent, name, icon, color, box);
    view->gameObject().AddComponent<engine::CanvasGroup>();
    return view;
}

// First under the bar's pieces, so the counter stays bright over the dimmed screen.
void BuildDiamondEffect(engine::Scene& scene, engine::Transform* root, GameBarController& bar) {
    // The black's own 0.8 multiplies with the group's alpha. IncreaseDiamond raises that to 0.9,
    // so at its peak the screen is darkened by about 0.72.
    engine::UIImage* fade = engine::CreateImage(scene, "DiamondEffect", root, Color(0, 0, 0, 0.8f));
    kit::Stretch(fade);
    fade->raycastTarget = false;
    bar.imgFade = fade;
    bar.imgFadeCanvasGroup = fade->gameObject().AddComponent<engine::CanvasGroup>();
    // The layer covers the whole frame while the gems fly, so neither it nor its shadow may
    // swallow taps meant for what lies below.
    bar.imgFadeCanvasGroup->blocksRaycasts = false;
    // Heavier towards the bottom: the light falls on the counter.
    engine::UIImage* shadow =
        engine::CreateImage(scene, "DiamondShadow", &fade->transform(), Color::White());
    kit::Stretch(shadow);
    shadow->gradientStops = {Color(0, 0, 0, 0), Color(0, 0, 0, 0.6f)};
    shadow->raycastTarget = false;
    // Kept apart from the layer because it fades on its own timing and is gone before the dimming
    // lifts.
    bar.imgShadow = shadow;
}

// The counter is a single button with the badge, gem, numbers and tab as its children, so sliding
// or hiding the button's rect carries all of them along.
void BuildDiamondCounter(engine::Scene& scene, engine::Transform* row, GameBarController& bar,
                         const SkinProperty& skin) {
    GameBarController* b = &bar;
    engine::Button* shop =
        engine::CreateButton(scene, "OnShopDiamondClicked", row,
                             skin.gBModeAndPause.WithAlpha(GameBarController::CAPSULE_ALPHA));
    kit::Place(shop, {{0.5f, 0.5f}, SHOP_POS, SHOP_SIZE});
    // Half the height gives fully round ends: 100 / 2 = 50.
    shop->targetGraphic()->cornerRadius = SHOP_SIZE.y / 2;
    shop->onClick.AddListener([b] { b->OnShopDiamondClicked(); });
    engine::Transform* t = &shop->transform();
    // Two handles on one object. The rect is what slides and hides; the graphic is what
    // UpdateTheme recolours and what OnChangeState closes to touches on screens where the shop
    // cannot be opened.
    bar.shopDiamondButton = RectOf(shop);
    bar.imgDiamondShop = shop->targetGraphic();

    // Created before the badge and the gem so that it draws beneath them.
    engine::UIImage* glow = engine::CreateImage(scene, "DiamondGlow", t,
                                                DIAMOND_BLUE.WithAlpha(0.28f), ShapeKind::Circle);
    kit::Place(glow, {{0.5f, 0.5f}, {BADGE_X, 0}, {190, 190}});
    glow->raycastTarget = false;
    // Zero size keeps it unseen until IncreaseDiamond scales it up to 1 and back down.
    glow->transform().localScale = {0, 0, 1};
    bar.imgGlow = glow;

    engine::UIImage* badge =
        engine::CreateImage(scene, "DiamondBadge", t, skin.gBModeAndPause, ShapeKind::Circle);
    kit::Place(badge, {{0.5f, 0.5f}, {BADGE_X, 0}, {SHOP_SIZE.y, SHOP_SIZE.y}});
    badge->raycastTarget = false;
    bar.imgDiamonBg = badge;
    IconView* gem = kit::IconImage(scene, t, "Diamond", Icon::Diamond, DIAMOND_BLUE,
                                   {{0.5f, 0.5f}, {BADGE_X, 2}, {62, 62}});
    // The gem's rect is passed to GemEffectManager when diamonds are gained, so it has to be the
    // icon itself and not the badge round it.
    bar.diamond = RectOf(gem);

    // The zero only stands until the controller's Start writes the wallet's balance.
    bar.txtDiamondValue = kit::Label(scene, t, "DiamondValue", "0", 50, skin.gBTopAndBot,
                                     {{0.5f, 0.5f}, {6, 0}, {124, 70}});
    bar.txtDiamondEffect = kit::Label(scene, t, "DiamondEffect", "", 40, skin.gBTopAndBot,
                                      {{0.5f, 0.5f}, {6, 70}, {200, 60}});

    engine::UIImage* tab =
        engine::CreateImage(scene, "ShopTab", t, skin.gBDiamonTab, ShapeKind::Circle);
    kit::Place(tab, {{0.5f, 0.5f}, {TAB_X, 0}, {80, 80}});
    // A tap on the tab falls through to the counter's button, so the tab needs no listener of its
    // own.
    tab->raycastTarget = false;
    bar.shopDiamonTab = tab;
    bar.shopDiamonPlus = FadingIcon(scene, t, "ShopPlus", Icon::Plus, skin.gBDiamonPlus,
                                    {{0.5f, 0.5f}, {TAB_X, 3}, {56, 56}});
}

// Puts the colour-set and pause buttons in one rect. That rect, not the pause button, becomes
// bar.pauseButton, so each Show or Hide of it slides both buttons as a pair.
void BuildPauseGroup(engine::Scene& scene, engine::Transform* row, GameBarController& bar,
                     const SkinProperty& skin) {
    GameBarController* b = &bar;
    engine::GameObject* group = engine::CreateUIObject(scene, "PauseGroup", row);
    kit::Place(group->GetComponent<engine::RectTransform>(),
               {{0.5f, 0.5f}, PAUSE_GROUP_POS, {340, ROW_HEIGHT}});
    bar.pauseButton = group->GetComponent<engine::RectTransform>();
    engine::Transform* t = &group->transform();

    engine::Button* colorSet = kit::IconButton(
        scene, t, "OnColorSetClicked", Icon::Skins, skin.gBThemeBg, skin.gBThemeAnim01,
        {{0.5f, 0.5f}, {COLOR_SET_X, 0}, {COLOR_SET_SIZE, COLOR_SET_SIZE}},
        [b] { b->OnColorSetClicked(); });
    bar.imgThemeBG = colorSet->targetGraphic();
    // A thin ring round the button takes the other theme colour while the icon blinks.
    engine::UIImage* ring = engine::CreateImage(scene, "ThemeRing", &colorSet->transform(),
                                                skin.gBThemeAnim02, ShapeKind::Ring);
    // Eight units smaller than the button, which leaves a rim of 4 all round.
    kit::Place(ring, {{0.5f, 0.5f}, {0, 0}, {COLOR_SET_SIZE - 8, COLOR_SET_SIZE - 8}});
    ring->thickness = 5;
    ring->raycastTarget = false;
    // The changer only knows how to set the two colours on the icon's images and, through parent,
    // on the ring. RewindColorSetAnim supplies the timing.
    auto* changer = colorSet->gameObject().AddComponent<ButtonThemeColorChanger>();
    if (auto* icon = colorSet->gameObject().GetComponentInChildren<IconView>(true))
        changer->imgs = icon->images;
    changer->parent = ring;
    bar.colorSetAnim = changer;
    // The count is a child of the dot, so UpdateNotiImage hides both by switching off the dot
    // alone.
    bar.noti = Dot(scene, t, "NewSkins", {COLOR_SET_X + 40, 40}, 46);
    bar.notiText = kit::Label(scene, &bar.noti->transform(), "NewSkinsCount", "0", 30,
                              Color::White(), {{0.5f, 0.5f}, {0, 0}, {46, 40}});

    engine::Button* pause = kit::IconButton(
        scene, t, "OnPauseClicked", Icon::Pause, skin.gBModeAndPause, skin.gBScoreText,
        {{0.5f, 0.5f}, {PAUSE_X, 0}, {PAUSE_SIZE, PAUSE_SIZE}}, [b] { b->OnPauseClicked(); });
    // The background and the icon go into separate lists because UpdateTheme gives them different
    // colours: gBModeAndPause for the first, gBScoreText for the second.
    bar.btnGameBars.push_back(pause->targetGraphic());
    // Kept by itself as well, since UpdatePauseSprite swaps this icon between pause and back.
    bar.imgPause = pause->gameObject().GetComponentInChildren<IconView>(true);
    bar.barIcons.push_back(bar.imgPause);
    bar.imgPauseRedCircle = Dot(scene, t, "PauseRedCircle", {PAUSE_X + 46, 46}, 32);
}

void BuildModeButton(engine::Scene& scene, engine::Transform* row, GameBarController& bar,
                     const SkinProperty& skin) {
    // Goes straight to the StateManager, which is looked up at the tap; without one the tap does
    // nothing.
    engine::Button* mode = kit::IconButton(
        scene, row, "OnChooseModeClicked", Icon::Mode, skin.gBModeAndPause, skin.gBScoreText,
        {{0.5f, 0.5f}, MODE_POS, {COLOR_SET_SIZE, COLOR_SET_SIZE}}, [] {
            if (auto* sm = StateManager::instance())
                sm->LoadNextState(ScreenName::CHOOSE_MODE, true);
        });
    // The controller's StartAnimation shrinks this rect to nothing, so the button stays out of
    // sight until a Show sets its scale back to 1.
    bar.modeButton = RectOf(mode);
    bar.btnGameBars.push_back(mode->targetGraphic());
    bar.barIcons.push_back(mode->gameObject().GetComponentInChildren<IconView>(true));
}

void BuildScore(engine::Scene& scene, engine::Transform* root, GameBarController& bar,
                const SkinProperty& skin) {
    engine::UILabel* score = kit::Label(scene, root, "ScoreText", "0", 96, skin.gBScoreText,
                                        {{0.5f, 1}, {0, 0}, {400, 120}});
    // With the pivot on the lower edge, SCORE_BOTTOM_Y places that edge and the box fills upwards,
    // here from -150 to -30.
    RectOf(score)->pivot = {0.5f, 0};
    RectOf(score)->anchoredPosition = {0, SCORE_BOTTOM_Y};
    bar.scoreText = score;
    // The -60 is only a starting place: LateUpdate rewrites x to fit the digits, while y stays as
    // set here. As a child of the label, the crown also vanishes when the label's object is
    // switched off.
    bar.crownScore = FadingIcon(scene, &score->transform(), "CrownScore", Icon::Crown, bar.normal,
                                {{0.5f, 0.5f}, {-60, 6}, {68, 68}});

    engine::UILabel* best = kit::Label(scene, root, "BestText", "0", 44, skin.gBBestText,
                                       {{0.5f, 1}, {0, 0}, {300, 56}});
    // The pivot is on the upper edge this time, so the box hangs down from -163 to -219.
    RectOf(best)->pivot = {0.5f, 1};
    RectOf(best)->anchoredPosition = {0, BEST_TOP_Y};
    bar.bestText = best;
    bar.crownBest = FadingIcon(scene, &best->transform(), "CrownBest", Icon::Crown, bar.normal,
                               {{0.5f, 0.5f}, {-40, 4}, {54, 54}});
}

// Shown only once a promoted game's picture has loaded, which needs the network layer.
void BuildPromo(engine::Scene& scene, engine::Transform* root, GameBarController& bar,
                const SkinProperty& skin) {
    // Two objects on purpose: the inner one slides and is switched on and off, the outer one only
    // carries the component that has to keep running.
    engine::GameObject* holder = engine::CreateUIObject(scene, "PromoHolder", root);
    kit::Stretch(holder->GetComponent<engine::RectTransform>());
    engine::GameObject* promo = engine::CreateUIObject(scene, "Promo", &holder->transform());
    kit::Place(promo->GetComponent<engine::RectTransform>(), {{0.5f, 0.5f}, {0, -760}, {940, 190}});
    bar.imgPromo = promo->GetComponent<engine::RectTransform>();
    bar.imgPromoBG = kit::Panel(scene, &promo->transform(), "PromoBG",
                                {{0.5f, 0.5f}, {0, 0}, {940, 190}}, skin.bgColor, 40);
    bar.txtPromoText = kit::Label(scene, &promo->transform(), "PromoText", "MORE GAMES", 52,
                                  skin.gBScoreText, {{0.5f, 0.5f}, {90, 0}, {640, 80}});
    // The promoted game's picture, transparent until it has arrived; a tap anywhere on
    // the banner opens the game's store page.
    engine::UIImage* picture =
        engine::CreateImage(scene, "PromoPicture", &promo->transform(), engine::Color(1, 1, 1, 0));
    kit::Place(picture, {{0.5f, 0.5f}, {-350, 0}, {150, 150}});
    picture->raycastTarget = false;
    auto* www = picture->gameObject().AddComponent<WWWImage>();
    // The button sits on the background panel itself, and the picture has its touches off so that
    // it does not cover part of it.
    engine::Button* tap = bar.imgPromoBG->gameObject().AddComponent<engine::Button>();
    promo->SetActive(false);
    // On the holder, which stays active: it waits for the remote value while the banner hides.
    auto* newGame = holder->AddComponent<ButtonShowNewGame>();
    newGame->wwwImage = www;
    newGame->button = tap;
    // Only opens the gate. The banner itself appears at the next ShowPromo, when a run reaches the
    // end screen.
    newGame->onPromoReady = [b = &bar] { b->canShowPromo = true; };
}

// The privacy page opens in the browser; the game shows a card over a veil, saying whether
// it did, with the contact mail and the way back. A phone's web view keeps a close strip
// over the bar instead; here the card stands clear of it. The canvas is above the input
// shield, so the card stays tappable while the game beneath is shielded.
void BuildPolicy(engine::Scene& scene, engine::Transform* root, GameBarController& bar,
                 const SkinProperty& skin) {
    engine::Canvas* canvas = engine::CreateCanvas(scene, "PolicyCanvas", POLICY_SORTING_ORDER);
    auto* policy = canvas->gameObject().AddComponent<PolicyController>();
    policy->links = LinkSettings::FromEnvironment();
    policy->Url = policy->links.policyUrl;
    // The shield is handed over as two callbacks that find the StateManager when called and do
    // nothing without one.
    policy->enableShield = [] {
        if (auto* sm = StateManager::instance())
            sm->EnableShield();
    };
    policy->disableShield = [] {
        if (auto* sm = StateManager::instance())
            sm->DisableShield();
    };

    // Holds the veil and the card, so one switch shows or hides the whole panel while the canvas
    // and its PolicyController stay active.
    engine::GameObject* strip =
        engine::CreateUIObject(scene, "PrivacyPolicy", &canvas->transform());
    auto* rect = strip->GetComponent<engine::RectTransform>();
    rect->Stretch();
    bar.policyCanvasGroup = strip->AddComponent<engine::CanvasGroup>();
    policy->panelClosePolicy = rect;
    // A tap on the veil closes the card too.
    engine::Button* veil =
        engine::CreateButton(scene, "HidePolicyVeil", &strip->transform(),
                             skin.bgColor.WithAlpha(POLICY_VEIL_ALPHA), ShapeKind::Rect);
    RectOf(veil)->Stretch();
    veil->onClick.AddListener([policy] { policy->HidePolicy(); });
    veil->firstFocusable = false;
    policy->imgVeil = veil->targetGraphic();
    const kit::FramedCard framed = kit::FramedPanel(scene, &strip->transform(), {0, 0}, POLICY_CARD,
                                                    6, skin.gBScoreText, skin.gBTopAndBot);
    policy->imgFrame = framed.frame;
    policy->imgBG = framed.card;
    // The contents are placed from the card's top edge. The last button is centred at -460 and 110
    // high, so it ends at -515 and leaves 45 of the card's 560 below it.
    engine::Transform* card = &policy->imgBG->transform();
    policy->txtContents.push_back(kit::Label(scene, card, "PolicyTitle", "PRIVACY POLICY", 62,
                                             skin.gBScoreText, {{0.5f, 1}, {0, -90}, {760, 90}}));
    // Starts empty. The pointer is kept alone, so that the text can be set, and is also added to
    // txtContents with the title.
    policy->txtStatus = kit::Label(scene, card, "PolicyText", "", 38, skin.gBScoreText,
                                   {{0.5f, 1}, {0, -190}, {780, 60}});
    policy->txtStatus->bold = false;
    // Lets a long message shrink from 38 down to 26 to stay within its 780 units.
    policy->txtStatus->autoShrink = true;
    policy->txtStatus->minFontSize = 26;
    policy->txtContents.push_back(policy->txtStatus);
    engine::Button* contact =
        engine::CreateButton(scene, "SendEmail", card, skin.eMail, ShapeKind::RoundedRect);
    kit::Place(contact, {{0.5f, 1}, {0, -320}, {460, 110}});
    contact->targetGraphic()->cornerRadius = 55;
    contact->onClick.AddListener([policy] { policy->SendEmail(); });
    contact->firstFocusable = false;  // the mail program
    policy->imgContact = contact->targetGraphic();
    policy->txtContact = kit::Label(scene, &contact->transform(), "Caption", "CONTACT US", 42,
                                    skin.eIcon, {{0.5f, 0.5f}, {0, 0}, {420, 70}});
    engine::Button* close = engine::CreateButton(scene, "HidePolicy", card, skin.gBModeAndPause,
                                                 ShapeKind::RoundedRect);
    kit::Place(close, {{0.5f, 1}, {0, -460}, {460, 110}});
    close->targetGraphic()->cornerRadius = 55;
    close->onClick.AddListener([policy] { policy->HidePolicy(); });
    policy->imgClose = close->targetGraphic();
    policy->txtClose = kit::Label(scene, &close->transform(), "Caption", "CLOSE", 42,
                                  skin.gBScoreText, {{0.5f, 0.5f}, {0, 0}, {420, 70}});
    // Switched off only after the whole panel has been built; the button below brings it up
    // through ShowPolicy.
    strip->SetActive(false);

    // Its button, shown with the pause screen.
    engine::Button* open =
        engine::CreateButton(scene, "ShowPolicy", root, Color::Clear(), ShapeKind::Rect);
    kit::Place(open, {{0.5f, 0}, {0, 70}, {420, 80}});
    open->onClick.AddListener([policy] { policy->ShowPolicy(); });
    engine::UILabel* caption = kit::Label(scene, &open->transform(), "Caption", "Privacy policy",
                                          36, skin.gBScoreText, {{0.5f, 0.5f}, {0, 0}, {420, 60}});
    caption->bold = false;
    bar.txtPolicy = caption;
    bar.policyButton = &open->gameObject();
    open->gameObject().SetActive(false);
}
}  // namespace

// Returns the controller, which belongs to the canvas object in the scene; the caller gets a
// pointer to use, not to delete.
GameBarController* BuildGameBar(engine::Scene& scene) {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    engine::Canvas* canvas = engine::CreateCanvas(scene, "GameBar", SORTING_ORDER);
    engine::Transform* root = &canvas->transform();
    // Added before the pieces because the helpers fill its fields. Its Awake touches only the
    // wallet, but its Start reads those fields, so Start must not run before this function has
    // finished.
    auto* bar = canvas->gameObject().AddComponent<GameBarController>();
    bar->screenHeight = bar->safeAreaHeight = 1920;

    BuildDiamondEffect(scene, root, *bar);
    engine::GameObject* row = engine::CreateUIObject(scene, "TopRow", root);
    auto* rowRect = row->GetComponent<engine::RectTransform>();
    // Anchored along the whole top edge, so the zero width below means as wide as the frame.
    rowRect->SetAnchors({0, 1}, {1, 1});
    rowRect->sizeDelta = {0, ROW_HEIGHT};
    rowRect->anchoredPosition = {0, ROW_Y};
    // Only the row goes into this list. The score and the best score have shift amounts of their
    // own in the controller's Start, which is why they are not children of the row.
    bar->uiNeedShift.push_back(rowRect);
    BuildDiamondCounter(scene, &row->transform(), *bar, skin);
    BuildPauseGroup(scene, &row->transform(), *bar, skin);
    BuildModeButton(scene, &row->transform(), *bar, skin);
    BuildScore(scene, root, *bar, skin);
    BuildPromo(scene, root, *bar, skin);
    BuildPolicy(scene, root, *bar, skin);
    return bar;
}

}  // namespace blendrix
