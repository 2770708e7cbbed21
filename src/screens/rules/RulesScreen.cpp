/*
 * Builds the tutorial card from top to bottom: title, three sample merges, the desktop keys, the
 * goal line and the OK button. The layout is fixed numbers measured from the card's top or bottom
 * edge, so moving one block means checking its neighbours. Whatever must follow the skin or the
 * game mode is handed to StateRules through its pointers and lists; the colours given here are
 * only the starting ones. The sample tiles receive just their index here and are drawn by
 * StateRules.
 */
#include "screens/rules/RulesScreen.h"

#include <iterator>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "game/BlockUI.h"
#include "game/Constant.h"
#include "presentation/SkinManager.h"
#include "screens/SampleBlock.h"
#include "screens/rules/StateRules.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

// Over the pause screen (20), under the top bar (50).
constexpr int SORTING_ORDER = 30;
constexpr float BACKDROP_ALPHA = 0.9f;
constexpr Vec2 PANEL_POS{0, -80};
constexpr Vec2 PANEL_SIZE{940, 1580};
constexpr float FRAME = 6;
// A sample tile keeps the board's cell proportions (about 1.8 : 1).
constexpr Vec2 TILE_SIZE{160, 88};
// Tiles are 160 wide, so a step of 235 leaves a gap of 75, in which the 70 wide plus and equals
// boxes fit.
constexpr float TERM_STEP = 235;  // between the three tiles of a sample merge
constexpr int RAINBOW = Constant::RAINBOW_BLOCK;

// One merge, drawn as left + right = result, with its caption underneath.
struct Example {
    int left, right, result;  // value indices
    const char* caption;
};
// Indices, not labels: the sample blocks show them as the board would this run.
constexpr Example EXAMPLES[] = {
    {2, 2, 3, "Two equal blocks merge into the next number"},
    {10, 10, RAINBOW, "Two 10s make a rainbow block"},
    {RAINBOW, 5, 6, "A rainbow merges with any block"},
};
// With the step below, the three tile rows are centred at -330, -580 and -830.
constexpr float FIRST_EXAMPLE_Y = -330;  // from the card's top
constexpr float EXAMPLE_STEP = 250;

// The desktop keys: two columns of a key cap and what it does.
struct KeyHelp {
    const char* keys;
    const char* action;
};
// Rows of two: the left and the right column.
constexpr KeyHelp KEYS[][2] = {
    {{"\u2190 \u2192", "Aim"}, {"Space", "Shoot"}},
    {{"1 - 4", "Aim at a column"}, {"P", "Pause"}},
    {{"H   S", "Boosters"}, {"M", "Sound"}},
    {{"Esc", "Back"}, {"F11", "Full screen"}},
};
// The last caption is centred at -922 and is 60 high, so it ends at -952; the first key cap, 50
// high, begins at -1010. Four rows 66 apart put the last one at -1233.
constexpr float KEYS_TOP = -1035;  // the first row's centre, from the card's top
constexpr float KEY_ROW_STEP = 66;
constexpr float KEY_COLUMN_X = 215;  // each column's centre from the card's centre
constexpr Vec2 KEY_CAP{124, 50};
constexpr float KEY_CAP_GAP = 20;  // between the cap and its text
constexpr float KEY_TEXT_WIDTH = 270;

// Sets only the index. The tile's look is refreshed by UpdateBlockUI when StateRules is entered,
// or on a skin change while it shows.
BlockUI* Sample(engine::Scene& scene, engine::Transform* parent, int index, Vec2 pos) {
    BlockUI* block = SampleBlock::Build(scene, parent, {{0.5f, 1}, pos, TILE_SIZE});
    block->_index = index;
    return block;
}

// One key cap and what it does, its column's centre `side` * KEY_COLUMN_X from the card's.
void KeyEntry(engine::Scene& scene, engine::Transform* card, StateRules& s, Color text,
              const KeyHelp& help, float side, float y) {
    const float centre = side * KEY_COLUMN_X;
    // Cap, gap and text are centred as one group, 124 + 20 + 270 = 414 wide. For the right column
    // the centre is 215, so capX = 215 - 207 + 62 = 70; for the left one it is -360.
    const float capX = centre - (KEY_CAP.x + KEY_CAP_GAP + KEY_TEXT_WIDTH) / 2 + KEY_CAP.x / 2;
    engine::UIImage* cap = kit::Panel(scene, card, "KeyCap", {{0.5f, 1}, {capX, y}, KEY_CAP},
                                      SkinManager::CurrentSkinProperty().gBModeAndPause, 12);
    // The cap is a picture, not a button, so it must not take pointer input.
    cap->raycastTarget = false;
    s.imgKeyCaps.push_back(cap);
    engine::UILabel* key =
        kit::Label(scene, &cap->transform(), "Key", help.keys, 28, text, {{}, {}, KEY_CAP});
    kit::Stretch(key);
    s.keyTexts.push_back(key);
    // Continues from the cap's right edge: in the right column 70 + 62 + 20 + 135 = 287. The group
    // then spans 8 to 422, and the left column mirrors that span, so the two do not meet.
    const float textX = capX + KEY_CAP.x / 2 + KEY_CAP_GAP + KEY_TEXT_WIDTH / 2;
    engine::UILabel* action =
        kit::Label(scene, card, "KeyAction", help.action, 32, text.WithAlpha(0.75f),
                   {{0.5f, 1}, {textX, y}, {KEY_TEXT_WIDTH, 50}});
    action->bold = false;
    action->alignment = engine::TextAlign::Left;
    // A long action shrinks from size 32 to fit KEY_TEXT_WIDTH, but not below 24.
    action->autoShrink = true;
    action->minFontSize = 24;
    // The key's name goes to keyTexts and its action to panelTexts, because one lies on the cap's
    // colour and the other on the card's.
    s.panelTexts.push_back(action);
}

void KeyList(engine::Scene& scene, engine::Transform* card, StateRules& s, Color text) {
    for (size_t row = 0; row < std::size(KEYS); ++row) {
        const float y = KEYS_TOP - static_cast<float>(row) * KEY_ROW_STEP;
        KeyEntry(scene, card, s, text, KEYS[row][0], -1, y);
        KeyEntry(scene, card, s, text, KEYS[row][1], 1, y);
    }
}
}  // namespace

StateRules* BuildRulesScreen(engine::Scene& scene) {
    StateRules* state = kit::CreateScreen<StateRules>(scene, ScreenName::RULES, SORTING_ORDER);
    StateRules& s = *state;
    engine::Transform* root = &state->transform();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    const Color text = skin.gBScoreText;

    s.imgTransparentBg = kit::Backdrop(scene, root, skin.bgColor.WithAlpha(BACKDROP_ALPHA));
    const kit::FramedCard framed =
        kit::FramedPanel(scene, root, PANEL_POS, PANEL_SIZE, FRAME, skin.gBTopAndBot, skin.bgColor);
    s.imgPanelFrame = framed.frame;
    s.imgBg = framed.card;
    engine::Transform* card = &s.imgBg->transform();

    s.panelTexts.push_back(kit::Label(scene, card, "Title", "HOW TO PLAY", 84, text,
                                      {{0.5f, 1}, {0, -110}, {820, 120}}));
    engine::UILabel* intro =
        kit::Label(scene, card, "Intro", "Tap a column to shoot your block up", 42,
                   text.WithAlpha(0.75f), {{0.5f, 1}, {0, -195}, {840, 64}});
    intro->bold = false;
    s.panelTexts.push_back(intro);

    float y = FIRST_EXAMPLE_Y;
    for (const Example& e : EXAMPLES) {
        s.blockUIs.push_back(Sample(scene, card, e.left, {-TERM_STEP, y}));
        s.blockUIs.push_back(Sample(scene, card, e.right, {0, y}));
        s.blockUIs.push_back(Sample(scene, card, e.result, {TERM_STEP, y}));
        // The signs sit halfway between neighbouring tiles, at -117.5 and 117.5.
        s.panelTexts.push_back(kit::Label(scene, card, "Plus", "+", 64, text,
                                          {{0.5f, 1}, {-TERM_STEP / 2, y}, {70, 88}}));
        s.panelTexts.push_back(kit::Label(scene, card, "Equals", "=", 64, text,
                                          {{0.5f, 1}, {TERM_STEP / 2, y}, {70, 88}}));
        engine::UILabel* caption =
            kit::Label(scene, card, "Caption", e.caption, 40, text.WithAlpha(0.75f),
                       {{0.5f, 1}, {0, y - 92}, {840, 60}});
        caption->bold = false;
        s.panelTexts.push_back(caption);
        // y counts downward from the card's top, hence the subtraction.
        y -= EXAMPLE_STEP;
    }
    KeyList(scene, card, s, text);

    engine::UILabel* goal = kit::Label(scene, card, "Goal", StateRules::GOAL_CLASSIC, 44, text,
                                       {{0.5f, 0}, {0, 250}, {840, 64}});
    // The goal is kept twice: panelTexts recolours it, while txtGoal lets OnEnter change its
    // words. The classic text is just the starting value.
    s.panelTexts.push_back(goal);
    s.txtGoal = goal;

    // The handler keeps the raw state pointer, so the state must live as long as the button; the
    // button sits under the state's own transform.
    engine::Button* ok =
        kit::TextButton(scene, card, "OnOkClicked", "GOT IT", skin.pPlay, skin.pIconAndText,
                        {{0.5f, 0}, {0, 130}, {520, 150}}, [state] { state->OnOkClicked(); });
    s.imgOk = ok->targetGraphic();
    // The label is looked up inside the finished button and may come back null, which UpdateTheme
    // checks for.
    s.buttonTexts.push_back(ok->gameObject().GetComponentInChildren<engine::UILabel>(true));
    return state;
}

}  // namespace blendrix
