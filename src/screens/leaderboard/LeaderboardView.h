#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

struct LeaderboardEntry;
struct LeaderboardScores;

// The leaderboard overlay: the best scores of the Classic leaderboard with the player's own
// row marked, over whatever screen is current. It is not a screen of the state manager: it
// opens and closes on its own, and while it is open the back key closes it.
class LeaderboardView : public engine::Component {
public:
    // One line of the list, built by the layout.
    struct Row {
        engine::UIImage* background = nullptr;
        engine::UIImage* badge = nullptr;  // behind the rank
        engine::UILabel* rank = nullptr;
        engine::UILabel* name = nullptr;
        engine::UILabel* score = nullptr;
    };

    std::vector<Row> rows;                 // the top entries, top first
    Row playerRow;                         // the player's own row when it is below the shown ones
    engine::UILabel* txtGap = nullptr;     // the dots between the list and the player's row
    engine::UILabel* txtStatus = nullptr;  // loading, no answer, no scores yet

    // Recoloured from the current skin each time the view opens.
    engine::UIImage* imgBg = nullptr;
    engine::UIImage* imgPanelFrame = nullptr;
    engine::UIImage* imgClose = nullptr;
    std::vector<engine::UILabel*> panelTexts;

    // Scene data; the player's row takes the skin's leaderboard colour.
    engine::Color rowColor;
    engine::Color badgeColor;
    engine::Color podiumColors[3];
    engine::Color podiumTextColor;

    static constexpr const char* LOADING_TEXT = "Loading...";
    static constexpr const char* NO_ANSWER_TEXT = "The leaderboard cannot be reached";
    static constexpr const char* EMPTY_TEXT = "No scores yet. Play a Classic run!";
    // Names are cut to this many code points, the ellipsis included; the name label
    // shrinks its font to fit what is left (and the "(you)" mark) into the row.
    static constexpr std::size_t NAME_CODE_POINTS = 16;
    static constexpr float NAME_MIN_FONT_SIZE = 16;

    void Awake() override;
    void OnDestroy() override;

    // Shows the overlay and asks for its rows.
    void Show();
    void OnCloseClicked();
    void OnKeyBack() { OnCloseClicked(); }
    bool IsOpen() const { return isOpen; }

    // Fills the list from an answer of the leaderboard (also what the load calls back).
    void ShowScores(const LeaderboardScores& scores);

private:
    void UpdateTheme();
    void FillRow(Row& row, const LeaderboardEntry& entry, bool isPlayer);
    void HideList();
    void ShowStatus(const char* text);

    bool isOpen = false;
    // Answers that arrive after the view is gone (or reopened) find their token expired.
    std::shared_ptr<int> loadToken;
};

}  // namespace blendrix
