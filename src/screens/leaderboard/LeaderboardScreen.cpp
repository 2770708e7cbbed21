/*
 * Builds the leaderboard overlay's object tree in code and hands its parts to a LeaderboardView,
 * which fills and recolours them later. BuildLeaderboardView lays down the backdrop, then the
 * framed card, and hangs the texts, close button and rows from that card. The list rows and the
 * player's own row both come from BuildRow, so they share one layout. Colours set here are
 * starting values: the view repaints the panel when it is shown and a row when it is filled.
 */
#include "screens/leaderboard/LeaderboardScreen.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "presentation/SkinManager.h"
#include "screens/leaderboard/LeaderboardView.h"
#include "services/GooglePlayerServiceMgr.h"
#include "ui/ScreenKit.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

// Over the top bar (50), under the input shield (1000): it stands for the platform's own view.
constexpr int SORTING_ORDER = 900;
constexpr Vec2 PANEL_POS{0, 0};
constexpr Vec2 PANEL_SIZE{940, 1390};
constexpr float FRAME = 6;
constexpr float ROW_WIDTH = 840;
constexpr float ROW_HEIGHT = 84;
// A step of 96 under rows 84 high leaves 12 between neighbours.
constexpr float ROW_STEP = 96;
constexpr float FIRST_ROW_Y = -250;  // from the panel's top
constexpr float BADGE = 64;

LeaderboardView::Row BuildRow(engine::Scene& scene, engine::Transform* panel, const char* name,
                              float y) {
    LeaderboardView::Row row;
    row.background = engine::CreateImage(scene, name, panel, Color::White().WithAlpha(0.06f),
                                         engine::ShapeKind::RoundedRect);
    kit::Place(row.background, {{0.5f, 1}, {0, y}, {ROW_WIDTH, ROW_HEIGHT}});
    // Half the height as radius turns both ends into half circles, so it has to follow ROW_HEIGHT.
    row.background->cornerRadius = ROW_HEIGHT / 2;
    row.background->raycastTarget = false;
    engine::Transform* t = &row.background->transform();

    row.badge = engine::CreateImage(scene, "Badge", t, Color::White(), engine::ShapeKind::Circle);
    // The position is the badge's centre: 12 of margin plus half of 64 is 44, so it covers 12 to
    // 76 from the row's left end.
    kit::Place(row.badge, {{0, 0.5f}, {12 + BADGE / 2, 0}, {BADGE, BADGE}});
    row.badge->raycastTarget = false;
    row.rank = kit::Label(scene, &row.badge->transform(), "Rank", "", 34, Color::White(),
                          {{0.5f, 0.5f}, {0, 0}, {BADGE - 6, BADGE}});
    // Starts at 110, clear of the badge's edge at 76; the added 240 is half the label's width.
    row.name = kit::Label(scene, t, "Name", "", 40, Color::White(),
                          {{0, 0.5f}, {110 + 240, 0}, {480, ROW_HEIGHT}});
    row.name->alignment = engine::TextAlign::Left;
    row.name->bold = false;
    // Players choose their names: shown as typed, and narrowed to fit rather than run out.
    row.name->richText = false;
    row.name->autoShrink = true;
    row.name->minFontSize = LeaderboardView::NAME_MIN_FONT_SIZE;
    row.score = kit::Label(scene, t, "Score", "", 42, Color::White(),
                           {{1, 0.5f}, {-30 - 120, 0}, {240, ROW_HEIGHT}});
    row.score->alignment = engine::TextAlign::Right;
    // Badge and labels are children of the background, so switching this one object shows or hides
    // the whole row.
    row.background->gameObject().SetActive(false);
    return row;
}
}  // namespace

LeaderboardView* BuildLeaderboardView(engine::Scene& scene) {
    engine::GameObject* root = kit::CreateScreenObject(scene, "LeaderboardView", SORTING_ORDER);
    auto* view = root->AddComponent<LeaderboardView>();
    LeaderboardView& v = *view;
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    const Color text = skin.gBScoreText;
    // Filling a row overwrites its colours, so the plain ones are kept in the view to be put back
    // when the row passes to another entry.
    v.rowColor = Color::White().WithAlpha(0.06f);
    v.badgeColor = Color::White().WithAlpha(0.12f);
    v.podiumColors[0] = Color::FromHex("#FFD43B");
    v.podiumColors[1] = Color::FromHex("#CED4DA");
    v.podiumColors[2] = Color::FromHex("#E8A15B");
    v.podiumTextColor = Color::FromHex("#1B1F2B");

    kit::Backdrop(scene, &root->transform(), Color(0.02f, 0.03f, 0.06f, 0.72f));
    const kit::FramedCard framed = kit::FramedPanel(
        scene, &root->transform(), PANEL_POS, PANEL_SIZE, FRAME, skin.gBTopAndBot, skin.bgColor);
    v.imgPanelFrame = framed.frame;
    v.imgBg = framed.card;
    engine::Transform* panel = &v.imgBg->transform();

    // UpdateTheme follows the pointers in panelTexts without a null test, so only labels that
    // exist may go in. It replaces their colour but works from the alpha they carry, which is how
    // the muted ones stay muted.
    v.panelTexts.push_back(kit::Label(scene, panel, "Title", "LEADERBOARD", 72, text,
                                      {{0.5f, 1}, {0, -95}, {640, 110}}));
    engine::UILabel* subtitle =
        kit::Label(scene, panel, "Subtitle", "Classic \xC2\xB7 best scores", 38,
                   text.WithAlpha(0.6f), {{0.5f, 1}, {0, -165}, {700, 56}});
    subtitle->bold = false;
    v.panelTexts.push_back(subtitle);

    engine::Button* close = kit::IconButton(
        scene, panel, "OnCloseLeaderboardClicked", Icon::Close, skin.gBModeAndPause, Color::White(),
        {{1, 1}, {-72, -72}, {96, 96}}, [view] { view->OnCloseClicked(); });
    v.imgClose = close->targetGraphic();

    // The view requests this same number of entries, so list and request stay in step.
    for (int i = 0; i < GooglePlayerServiceMgr::LEADERBOARD_VIEW_ROWS; ++i)
        v.rows.push_back(BuildRow(scene, panel, ("Row" + std::to_string(i + 1)).c_str(),
                                  FIRST_ROW_Y - ROW_STEP * static_cast<float>(i)));
    // The gap sits 20 above the place of one more list row. With ten rows that is -250 - 960 + 20
    // = -1190, and the player's row lands at -1270 with its lower edge at -1312, inside a panel
    // 1390 high. Each further row pushes both down by 96, so the panel's height limits the count.
    const float gapY = FIRST_ROW_Y - ROW_STEP * GooglePlayerServiceMgr::LEADERBOARD_VIEW_ROWS + 20;
    v.txtGap = kit::Label(scene, panel, "Gap", "\xE2\x80\xA2  \xE2\x80\xA2  \xE2\x80\xA2", 36,
                          text.WithAlpha(0.5f), {{0.5f, 1}, {0, gapY}, {300, 50}});
    v.txtGap->gameObject().SetActive(false);
    v.panelTexts.push_back(v.txtGap);
    // Kept out of rows, so the loop that fills the list never gives it an entry.
    v.playerRow = BuildRow(scene, panel, "PlayerRow", gapY - 80);

    v.txtStatus = kit::Label(scene, panel, "Status", "", 44, text.WithAlpha(0.7f),
                             {{0.5f, 0.5f}, {0, 40}, {820, 80}});
    v.txtStatus->bold = false;
    v.panelTexts.push_back(v.txtStatus);
    return view;
}

}  // namespace blendrix
