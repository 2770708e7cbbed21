/*
 * Lays out the records screen and defines the template for its list rows. The screen is one framed
 * panel with two rank cards at the top, a scrolling list in the middle and a card for the rainbow
 * blocks pinned below. BuildRecordScreen creates no rows: it gives StateRecord the row template,
 * the row spacing and the parent to put rows under. Figures start as placeholder texts, and the
 * labels that show them are stored in the state. Labels and cards are also collected in lists by
 * the ground they stand on.
 */
#include "screens/record/RecordScreen.h"

#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "game/BlockUI.h"
#include "game/Constant.h"
#include "presentation/SkinManager.h"
#include "screens/SampleBlock.h"
#include "screens/record/RecordUIElement.h"
#include "screens/record/StateRecord.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

// Over the pause screen (20), under the top bar (50), like the rules.
constexpr int SORTING_ORDER = 30;
constexpr float BACKDROP_ALPHA = 0.9f;
constexpr Vec2 PANEL_POS{0, -100};
constexpr Vec2 PANEL_SIZE{940, 1500};
constexpr float FRAME = 6;
// Leaves 50 free on each side of the 940 wide panel.
constexpr float INNER_WIDTH = 840;  // cards and list, centred in the panel

// A sample tile keeps the board's cell proportions (about 1.8 : 1).
constexpr Vec2 TILE_SIZE{150, 82};
// Comes to 82 * 0.18 = 14.76.
constexpr float TILE_RADIUS = TILE_SIZE.y * 0.18f;
constexpr float ROW_HEIGHT = 104;
// A row of 104 plus a gap of 12. Counted from the list's top, six steps take 696 of its 750, which
// leaves 54 for the seventh row. A change here or in ROW_HEIGHT shifts where the list is cut off.
constexpr float ROW_STEP = 116;
constexpr float LIST_TOP = -520;  // from the panel's top
// Six rows and part of the seventh, so the list reads as one that scrolls.
constexpr float LIST_HEIGHT = 750;
// Nearly clear whites, so the rows tint the panel's colour instead of covering it and need no
// colour from the skin.
const Color ROW_ODD = Color::White().WithAlpha(0.045f);
const Color ROW_EVEN = Color::White().WithAlpha(0.1f);
const Color PLACEHOLDER = Color::White().WithAlpha(0.5f);
// Captions and notes under the titles, as faint as they still read.
constexpr float MUTED = 0.65f;

engine::GameObject* BuildRow(engine::Scene& scene) {
    engine::GameObject* go = engine::CreateUIObject(scene, "RecordUIElement", nullptr);
    auto* rect = go->GetComponent<engine::RectTransform>();
    // Anchored to both top corners with no extra width, a row is as wide as its parent. With the
    // pivot on its top edge it hangs down from its position: at y = -116 it starts 116 below the
    // parent's top.
    rect->SetAnchors({0, 1}, {1, 1});
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, ROW_HEIGHT};
    auto* row = go->AddComponent<RecordUIElement>();
    row->color01 = ROW_ODD;
    row->color02 = ROW_EVEN;

    row->imgBackground = engine::CreateImage(scene, "Background", &go->transform(), ROW_EVEN,
                                             engine::ShapeKind::RoundedRect);
    kit::Stretch(row->imgBackground);
    row->imgBackground->cornerRadius = 26;
    row->imgBackground->raycastTarget = false;

    // The centre of a tile that starts 24 from the row's left edge: 24 + 75 = 99, so it covers 24
    // to 174.
    constexpr float tileX = 24 + TILE_SIZE.x / 2;
    row->blockBorder = engine::CreateImage(scene, "BlockBorder", &go->transform(), ROW_ODD,
                                           engine::ShapeKind::RoundedRect);
    kit::Place(row->blockBorder, {{0, 0.5f}, {tileX, 0}, {TILE_SIZE.x + 12, TILE_SIZE.y + 12}});
    // The border is 6 wider than the tile on each side, and a radius larger by the same 6 keeps
    // the two corners parallel.
    row->blockBorder->cornerRadius = TILE_RADIUS + 6;
    row->blockBorder->raycastTarget = false;
    row->blockUI = SampleBlock::Build(scene, &go->transform(), {{0, 0.5f}, {tileX, 0}, TILE_SIZE});
    row->txtValue = kit::Label(scene, &row->blockUI->transform(), "Value", "", TILE_SIZE.y * 0.56f,
                               Color::White(), {{0.5f, 0.5f}, {0, 0}, TILE_SIZE});

    engine::UILabel* times = kit::Label(scene, &go->transform(), "Times", "\xC3\x97", 44,
                                        PLACEHOLDER, {{0, 0.5f}, {222, 0}, {50, 70}});
    times->bold = false;
    row->txtTimes = times;
    // Placed from the right edge. In a row 840 wide the box runs from 260 to 800, so the
    // left-aligned number begins just after the "Times" label, which ends at 247.
    row->txtQuanlity = kit::Label(scene, &go->transform(), "Quanlity", "0", 56, Color::White(),
                                  {{1, 0.5f}, {-310, 0}, {540, 80}});
    row->txtQuanlity->alignment = engine::TextAlign::Left;
    return go;
}

// A card with a caption over a big value.
engine::UILabel* StatCard(engine::Scene& scene, engine::Transform* card, StateRecord& s,
                          const char* name, const char* caption, kit::Box box, Color fill,
                          Color text) {
    engine::UIImage* bg = kit::Panel(scene, card, name, box, fill, 36);
    s.imgCards.push_back(bg);
    engine::UILabel* title = kit::Label(scene, &bg->transform(), "Caption", caption, 36,
                                        text.WithAlpha(MUTED), {{0.5f, 1}, {0, -40}, {380, 50}});
    title->bold = false;
    // Each label is stored with the opacity it was created with, so the muting can be told apart
    // from the colour when that changes.
    s.cardTexts.emplace_back(title, MUTED);
    // Placed from the card's bottom, the caption from its top. In a card 190 high the caption
    // covers 15 to 65 from the top and the value 78 to 178, so a lower card would push them
    // together.
    engine::UILabel* value = kit::Label(scene, &bg->transform(), "Value", "\xE2\x80\x94", 76, text,
                                        {{0.5f, 0}, {0, 62}, {380, 100}});
    s.cardTexts.emplace_back(value, 1.0f);
    return value;
}
}  // namespace

const engine::Prefab& RecordRowTemplate() {
    // Made on the first call and kept until the program ends, so the address stored in
    // recordUiElement stays valid. No scene is needed here; BuildRow takes one as its argument.
    static const engine::Prefab row("RecordUIElement", BuildRow);
    return row;
}

StateRecord* BuildRecordScreen(engine::Scene& scene) {
    StateRecord* state = kit::CreateScreen<StateRecord>(scene, ScreenName::RECORD, SORTING_ORDER);
    StateRecord& s = *state;
    engine::Transform* root = &state->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    const Color text = skin.gBScoreText;
    s.recordUiElement = &RecordRowTemplate();
    // Hands over the same spacing that LIST_HEIGHT was chosen for.
    s.rowStep = ROW_STEP;

    s.imgTransparentBg = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));
    const kit::FramedCard framed =
        kit::FramedPanel(scene, root, PANEL_POS, PANEL_SIZE, FRAME, skin.gBTopAndBot, skin.bgColor);
    s.imgPanelFrame = framed.frame;
    s.imgBg = framed.card;
    engine::Transform* card = &s.imgBg->transform();

    s.panelTexts.push_back(
        kit::Label(scene, card, "Title", "RECORDS", 84, text, {{0.5f, 1}, {0, -100}, {820, 120}}));

    constexpr float halfGap = 10;
    // Comes to 410. With centres at 215 to either side, the cards cover -420 to -10 and 10 to 420:
    // a gap of 20 between them, and outer edges in line with the list.
    constexpr float cardWidth = INNER_WIDTH / 2 - halfGap;
    s.txtRankClassic = StatCard(scene, card, s, "ClassicRank", "CLASSIC RANK",
                                {{0.5f, 1}, {-(cardWidth / 2 + halfGap), -285}, {cardWidth, 190}},
                                skin.gBModeAndPause, text);
    s.txtRankChallenge = StatCard(scene, card, s, "ChallengeRank", "CHALLENGE RANK",
                                  {{0.5f, 1}, {cardWidth / 2 + halfGap, -285}, {cardWidth, 190}},
                                  skin.gBModeAndPause, text);

    // Centred at -480 and 56 high, the heading ends at -508, which is 12 above the list.
    engine::UILabel* section =
        kit::Label(scene, card, "BlocksMade", "BLOCKS MADE", 40, text.WithAlpha(MUTED),
                   {{0.5f, 1}, {0, LIST_TOP + 40}, {INNER_WIDTH, 56}});
    section->alignment = engine::TextAlign::Left;
    section->bold = false;
    // Kept apart from cardTexts because these labels stand on the panel's background and not on a
    // card's fill.
    s.mutedTexts.emplace_back(section, MUTED);

    engine::ScrollView* scroll = engine::CreateScrollView(scene, "RecordList", card);
    // Place takes the centre, so half the height is taken off the top: -520 - 375 = -895. The list
    // ends at -1270, 40 above the rainbow card, whose top is 190 from the bottom of the 1500 high
    // panel.
    kit::Place(scroll, {{0.5f, 1}, {0, LIST_TOP - LIST_HEIGHT / 2}, {INNER_WIDTH, LIST_HEIGHT}});
    s._scrollRect = scroll;
    s.elementParent = &scroll->content->gameObject();

    // A child of the scroll view and not of its content, so it stays centred and does not move
    // with the rows. It starts hidden.
    s.txtNodata = kit::Label(scene, &scroll->transform(), "Nodata", "Nothing made yet", 44,
                             text.WithAlpha(MUTED), {{0.5f, 0.5f}, {0, 0}, {INNER_WIDTH, 80}});
    s.txtNodata->gameObject().SetActive(false);
    s.mutedTexts.emplace_back(s.txtNodata, MUTED);

    // The rainbow blocks, pinned under the list.
    engine::UIImage* rainbowCard =
        kit::Panel(scene, card, "RainbowCard", {{0.5f, 0}, {0, 115}, {INNER_WIDTH, 150}},
                   skin.gBModeAndPause, 36);
    s.imgCards.push_back(rainbowCard);
    BlockUI* rainbow = SampleBlock::Build(scene, &rainbowCard->transform(),
                                          {{0, 0.5f}, {30 + TILE_SIZE.x / 2, 0}, TILE_SIZE});
    rainbow->_index = Constant::RAINBOW_BLOCK;
    // The centre is written as left edge plus half the width, 240 + 180, so the left-aligned text
    // begins 240 from the card's edge, clear of the tile that ends at 180.
    engine::UILabel* rainbowCaption =
        kit::Label(scene, &rainbowCard->transform(), "Caption", "RAINBOW BLOCKS", 40, text,
                   {{0, 0.5f}, {240 + 180, 0}, {360, 60}});
    rainbowCaption->alignment = engine::TextAlign::Left;
    s.cardTexts.emplace_back(rainbowCaption, 1.0f);
    s.txtQuanlityInfBlock = kit::Label(scene, &rainbowCard->transform(), "QuanlityInfBlock", "0",
                                       64, text, {{1, 0.5f}, {-150, 0}, {240, 90}});
    // The box ends 30 from the card's right edge, the same margin as the tile has on the left.
    // Aligned right, a longer number grows towards the caption and keeps that margin.
    s.txtQuanlityInfBlock->alignment = engine::TextAlign::Right;
    s.cardTexts.emplace_back(s.txtQuanlityInfBlock, 1.0f);
    return state;
}

}  // namespace blendrix
