/*
 * Builds the pause menu: a backdrop, a framed card with title and hint, a wide restart button, a
 * grid of two columns by four rows, and the row of other games below. The widgets are handed to
 * StatePause through its fields and lists, which its UpdateTheme goes through to recolour them. A
 * widget left out of those keeps the colour it was built with, as the red dot does. Clicks go
 * straight to the handlers of StatePause.
 */
#include "screens/pause/PauseScreen.h"

#include <functional>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "presentation/SkinManager.h"
#include "screens/pause/MoreGamesPanel.h"
#include "screens/pause/StatePause.h"
#include "services/ButtonTapSound.h"
#include "ui/ScreenAnimator.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

constexpr int SORTING_ORDER = 20;
constexpr float BACKDROP_ALPHA = 0.86f;
constexpr Vec2 PANEL_POS{0, -80};
constexpr Vec2 PANEL_SIZE{940, 1210};
constexpr float FRAME = 6;
constexpr Vec2 TILE_SIZE{405, 150};
// Tile centres sit 430 apart, which leaves 25 between tiles 405 wide; ROW_STEP leaves the same 25
// between rows 150 high.
constexpr float TILE_COLUMN_X = 215;
constexpr float FIRST_ROW_Y = -540;  // from the panel's top
constexpr float ROW_STEP = 175;
const Color RED_DOT = Color::FromHex("#FF4D5E");

// One menu tile: a coloured rounded button with its icon on the left and its caption.
struct Tile {
    engine::Button* button;
    IconView* icon;
};

// A tile with no colour of its own (`fill` null) takes the bar's button colour.
Tile MenuTile(engine::Scene& scene, engine::Transform* parent, const char* name,
              const char* caption, Icon icon, const Color* fill, Vec2 pos, StatePause& state,
              std::function<void()> onClick) {
    // UpdateTheme replaces this white, with pIconAndText on tiles that have their own fill and
    // with a contrast ink on the others.
    const Color ink = Color::White();
    engine::Button* button =
        engine::CreateButton(scene, name, parent, fill != nullptr ? *fill : Color::White(),
                             engine::ShapeKind::RoundedRect);
    kit::Place(button, {{0.5f, 1}, pos, TILE_SIZE});
    button->targetGraphic()->cornerRadius = 36;
    button->onClick.AddListener(std::move(onClick));
    // Measured from the tile's left edge, the icon spans 42 to 114 and the caption 140 to 386,
    // inside a width of 405.
    IconView* view = kit::IconImage(scene, &button->transform(), "Icon", icon, ink,
                                    {{0, 0.5f}, {78, 0}, {72, 72}});
    engine::UILabel* label = kit::Label(scene, &button->transform(), "Caption", caption, 46, ink,
                                        {{0, 0.5f}, {263, 0}, {246, 80}});
    label->alignment = engine::TextAlign::Left;
    // The list decides the ink, so a tile must land in the right one. Tiles with their own fill
    // share imgicons and texts with the restart button. The others also register their background,
    // because the caller keeps no pointer to it.
    if (fill != nullptr) {
        state.imgicons.push_back(view);
        state.texts.push_back(label);
    } else {
        state.imgMenuTiles.push_back(button->targetGraphic());
        state.menuTileIcons.push_back(view);
        state.menuTileTexts.push_back(label);
    }
    // The icon is returned too, because the sound and vibrate tiles swap theirs when the setting
    // changes.
    return {button, view};
}
}  // namespace

StatePause* BuildPauseScreen(engine::Scene& scene) {
    StatePause* state = kit::CreateScreen<StatePause>(scene, ScreenName::PAUSE, SORTING_ORDER);
    StatePause& s = *state;
    engine::Transform* root = &state->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();

    // UpdateTheme changes this colour but not its opacity, so the alpha given here is the one that
    // lasts.
    s.imgTransparentBg = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));
    const kit::FramedCard framed =
        kit::FramedPanel(scene, root, PANEL_POS, PANEL_SIZE, FRAME, skin.gBTopAndBot, skin.bgColor);
    s.imgPanelFrame = framed.frame;
    s.imgBg = framed.card;
    engine::Transform* panel = &s.imgBg->transform();

    s.panelTexts.push_back(kit::Label(scene, panel, "Title", "PAUSED", 88, skin.gBScoreText,
                                      {{0.5f, 1}, {0, -110}, {800, 120}}));
    engine::UILabel* hint = kit::Label(scene, panel, "Hint", "The board waits for you", 40,
                                       skin.gBScoreText.WithAlpha(StatePause::HINT_ALPHA),
                                       {{0.5f, 1}, {0, -190}, {800, 60}});
    hint->bold = false;
    // Kept out of panelTexts because UpdateTheme works out the hint's opacity anew for the skin,
    // while the texts in that list keep theirs.
    s.txtHint = hint;

    // The main action: a wide pill in the accent colour.
    engine::Button* replay = engine::CreateButton(scene, "OnReplayClicked", panel, skin.pPlay,
                                                  engine::ShapeKind::RoundedRect);
    // 2 * 215 + 405 = 835, so the button lines up with the outer edges of the two tile columns.
    kit::Place(replay, {{0.5f, 1}, {0, -330}, {2 * TILE_COLUMN_X + TILE_SIZE.x, 170}});
    // Half the height of 170, which rounds the ends into full semicircles.
    replay->targetGraphic()->cornerRadius = 85;
    // The listener holds a plain pointer to the state. The button hangs below the state's own
    // transform, so the two belong to one object tree.
    replay->onClick.AddListener([state] { state->OnReplayClicked(); });
    s.imgPlay = replay->targetGraphic();
    s.imgicons.push_back(kit::IconImage(scene, &replay->transform(), "Icon", Icon::Replay,
                                        Color::White(), {{0.5f, 0.5f}, {-190, 0}, {84, 84}}));
    s.texts.push_back(kit::Label(scene, &replay->transform(), "Caption", "RESTART", 62,
                                 Color::White(), {{0.5f, 0.5f}, {50, 0}, {340, 100}}));

    // Row centres from the panel's top: -540, -715, -890 and -1065. The last row ends at -1140, 70
    // above the bottom of a panel 1210 high.
    auto row = [](int i) { return FIRST_ROW_Y - ROW_STEP * static_cast<float>(i); };
    const Tile sound =
        MenuTile(scene, panel, "OnSoundButtonClicked", "SOUND", Icon::SoundOn, &skin.pMute,
                 {-TILE_COLUMN_X, row(0)}, s, [state] { state->OnSoundButtonClicked(); });
    // A tile with its own colour needs its image stored in the matching field. UpdateTheme pairs
    // that field with a skin colour, which should be the one passed here, or the tile changes hue
    // at the first recolouring.
    s.imgMute = sound.button->targetGraphic();
    // The switch sounds once it has switched, so the click is heard as sound comes on.
    ButtonTapSound::Of(*sound.button)->playSoundByDefault = false;
    s.imgSoundIcon = sound.icon;
    const Tile vibrate =
        MenuTile(scene, panel, "OnVibrateButtonClicked", "VIBRATE", Icon::VibrateOn, &skin.pVibrate,
                 {TILE_COLUMN_X, row(0)}, s, [state] { state->OnVibrateButtonClicked(); });
    s.imgVibrate = vibrate.button->targetGraphic();
    // Likewise its pulse: felt only as vibration comes on.
    ButtonTapSound::Of(*vibrate.button)->vibrateByDefault = false;
    s.imgVibrateIcon = vibrate.icon;

    const Tile rules = MenuTile(scene, panel, "OnRulesClicked", "RULES", Icon::Rules, nullptr,
                                {-TILE_COLUMN_X, row(1)}, s, [state] { state->OnRulesClicked(); });
    // A child of the rules tile, so it moves with it, set 18 in from the top right corner.
    s.imgRuleRedCircle = engine::CreateImage(scene, "RuleRedCircle", &rules.button->transform(),
                                             RED_DOT, engine::ShapeKind::Circle);
    kit::Place(s.imgRuleRedCircle, {{1, 1}, {-18, -18}, {40, 40}});
    // Lets a tap on the dot reach the tile beneath it.
    s.imgRuleRedCircle->raycastTarget = false;
    // Starts hidden; StatePause::OnEnter decides on each entry whether it shows.
    s.imgRuleRedCircle->gameObject().SetActive(false);

    MenuTile(scene, panel, "OnChooseModeClicked", "MODE", Icon::Mode, nullptr,
             {TILE_COLUMN_X, row(1)}, s, [state] { state->OnChooseModeClicked(); });

    s.imgShopSkin = MenuTile(scene, panel, "OnChooseSkinClicked", "SKINS", Icon::Skins, &skin.pNoAd,
                             {-TILE_COLUMN_X, row(2)}, s, [state] { state->OnChooseSkinClicked(); })
                        .button->targetGraphic();
    s.imgShop = MenuTile(scene, panel, "OnShopDiamondClicked", "SHOP", Icon::Shop, &skin.pShopCoin,
                         {TILE_COLUMN_X, row(2)}, s, [state] { state->OnShopDiamondClicked(); })
                    .button->targetGraphic();

    // The returned tile is dropped: with no fill of its own, it is already in the lists that
    // UpdateTheme reads.
    MenuTile(scene, panel, "OnRecordClicked", "RECORDS", Icon::Crown, nullptr,
             {-TILE_COLUMN_X, row(3)}, s, [state] { state->OnRecordClicked(); });
    s.imgLeaderBoard = MenuTile(scene, panel, "OnLeaderBoardButtonClicked", "RANKING",
                                Icon::Leaderboard, &skin.pLeaderBoard, {TILE_COLUMN_X, row(3)}, s,
                                [state] { state->OnLeaderBoardButtonClicked(); })
                           .button->targetGraphic();
    // After a replay the interstitial comes as the menu goes.
    if (auto* animator = state->GetComponent<ScreenAnimator>())
        animator->AddOutEndEvent([state] { state->ShowInterToGame(); });
    // Parented to the screen's root instead of the card, so its height is measured from the bottom
    // of the screen.
    BuildMoreGamesPanel(scene, root);
    return state;
}

}  // namespace blendrix
