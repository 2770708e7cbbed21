/*
 * Builds the screen that offers free diamonds for watching a video: a framed panel with title,
 * hint and message line, and below them one offer tile with a gem, the amount and the watch
 * button. Parts that change later are stored in StateShopDiamond, while parts with a fixed colour,
 * such as the gems and the button's caption, are built and left alone. Positions are relative to
 * the direct parent, so moving the tile takes its contents along.
 */
#include "screens/shopdiamond/ShopDiamondScreen.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "game/Constant.h"
#include "presentation/SkinManager.h"
#include "screens/shopdiamond/StateShopDiamond.h"
#include "ui/MessageLine.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

// Also below the rules screen's 30 and the top bar's 50.
constexpr int SORTING_ORDER = 22;  // over the pause screen and the skin list
constexpr float BACKDROP_ALPHA = 0.9f;
constexpr Vec2 PANEL_POS{0, -60};
constexpr Vec2 PANEL_SIZE{900, 1060};
constexpr float FRAME = 6;
// The tile's inner offsets are tuned to this height of 700; see the gem well, the capsule and the
// watch button.
constexpr Vec2 ITEM_SIZE{760, 700};
const Color DIAMOND_BLUE = Color::FromHex("#5CD6FF");
}  // namespace

StateShopDiamond* BuildShopDiamondScreen(engine::Scene& scene) {
    StateShopDiamond* state =
        kit::CreateScreen<StateShopDiamond>(scene, ScreenName::SHOP_DIAMOND, SORTING_ORDER);
    StateShopDiamond& s = *state;
    engine::Transform* root = &state->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();

    s.imgTransparentBg = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));
    const kit::FramedCard framed =
        kit::FramedPanel(scene, root, PANEL_POS, PANEL_SIZE, FRAME, skin.gBTopAndBot, skin.bgColor);
    s.imgPanelFrame = framed.frame;
    s.imgBackground = framed.card;
    engine::Transform* panel = &s.imgBackground->transform();

    s.panelTexts.push_back(kit::Label(scene, panel, "Title", "DIAMONDS", 88, skin.gBScoreText,
                                      {{0.5f, 1}, {0, -100}, {800, 120}}));
    // Kept apart from panelTexts because it has an opacity of its own, HINT_ALPHA, shared with the
    // state class.
    engine::UILabel* hint =
        kit::Label(scene, panel, "Hint", "Watch a short video for free diamonds", 40,
                   skin.gBScoreText.WithAlpha(StateShopDiamond::HINT_ALPHA),
                   {{0.5f, 1}, {0, -180}, {800, 60}});
    hint->bold = false;
    s.txtHint = hint;
    // Under the hint, above the offer: what became of a video, or why the shop opened.
    s.message = MessageLine::Build(scene, panel, "TxtMessage", 44, skin.gBScoreText,
                                   {{0.5f, 1}, {0, -245}, {800, 60}});

    // The offer: its own tile, a big gem in a well, the amount and the watch button.
    engine::UIImage* item =
        kit::Panel(scene, panel, "Offer", {{0.5f, 0}, {0, 60 + ITEM_SIZE.y / 2}, ITEM_SIZE},
                   skin.dElementBG, 44);
    s.imgOffer = item;
    engine::Transform* t = &item->transform();
    engine::UIImage* well =
        engine::CreateImage(scene, "GemWell", t, skin.nBg, engine::ShapeKind::Circle);
    // Centred 180 below the tile's top with a radius of 125, the well ends at 305, which leaves 30
    // before the capsule starts at 335.
    kit::Place(well, {{0.5f, 1}, {0, -180}, {250, 250}});
    // The well, the glow and the capsule are decoration and must not take pointer input.
    well->raycastTarget = false;
    s.imgBgElement.push_back(well);
    engine::UIImage* glow =
        engine::CreateImage(scene, "GemGlow", &well->transform(), DIAMOND_BLUE.WithAlpha(0.22f),
                            engine::ShapeKind::Circle);
    // Smaller than the well, 200 against 250, so a ring 25 wide of the well's own colour stays
    // visible around the glow.
    kit::Place(glow, {{0.5f, 0.5f}, {0, 0}, {200, 200}});
    glow->raycastTarget = false;
    kit::IconImage(scene, &well->transform(), "Gem", Icon::Diamond, DIAMOND_BLUE,
                   {{0.5f, 0.5f}, {0, 4}, {150, 150}});

    // The amount sits in a capsule of the bar's button colour, as the bar's counter does.
    s.imgGemCapsule = engine::CreateImage(scene, "GemCapsule", t, skin.gBModeAndPause,
                                          engine::ShapeKind::RoundedRect);
    kit::Place(s.imgGemCapsule, {{0.5f, 1}, {0, -385}, {300, 100}});
    // Half of the height of 100, which makes the ends full half circles; a new height needs a new
    // radius.
    s.imgGemCapsule->cornerRadius = 50;
    s.imgGemCapsule->raycastTarget = false;
    engine::Transform* capsule = &s.imgGemCapsule->transform();
    engine::UILabel* plus = kit::Label(scene, capsule, "Plus", "+", 64, skin.gBTopAndBot,
                                       {{0.5f, 0.5f}, {-95, 2}, {50, 90}});
    // The plus joins the amount in txtGemValue so that both can be recoloured together.
    s.txtGemValue.push_back(plus);
    // The number is taken from Constant::VIDEO_DIAMOND, so the label follows that constant when it
    // is changed.
    s.videoDiamond =
        kit::Label(scene, capsule, "VideoDiamond", std::to_string(Constant::VIDEO_DIAMOND), 64,
                   skin.gBTopAndBot, {{0.5f, 0.5f}, {-10, 2}, {130, 90}});
    s.txtGemValue.push_back(s.videoDiamond);
    // From left to right the boxes span -120 to -70, -75 to 55 and 58 to 118, all inside the
    // capsule's -150 to 150. A wider amount would run into the gem.
    kit::IconImage(scene, capsule, "SmallGem", Icon::Diamond, DIAMOND_BLUE,
                   {{0.5f, 0.5f}, {88, 2}, {60, 60}});

    // The button starts in the state's unActive colour; its graphic is stored in imgWatchVideo so
    // that the state can recolour it.
    engine::Button* watch = engine::CreateButton(scene, "DiamondVideoWatch", t, s.unActive,
                                                 engine::ShapeKind::RoundedRect);
    // Measured from the tile's bottom, the button covers 70 to 230, which is 35 below the
    // capsule's lower edge.
    kit::Place(watch, {{0.5f, 0}, {0, 150}, {560, 160}});
    watch->targetGraphic()->cornerRadius = 80;
    // The listener holds the raw state pointer, so the state must outlive the button, which is
    // built beneath it.
    watch->onClick.AddListener([state] { state->DiamondVideoWatch(); });
    s.imgWatchVideo = watch->targetGraphic();
    // Icon and caption are placed on either side of the centre: the icon spans -195 to -105 and
    // the caption's box -90 to 190, within the button's half width of 280.
    kit::IconImage(scene, &watch->transform(), "Icon", Icon::Video, Color::White(),
                   {{0.5f, 0.5f}, {-150, 0}, {90, 90}});
    kit::Label(scene, &watch->transform(), "Caption", "FREE", 66, Color::White(),
               {{0.5f, 0.5f}, {50, 0}, {280, 100}});
    return state;
}

}  // namespace blendrix
