/*
 * Opens and closes the leaderboard overlay, asks the service for scores and paints the answer into
 * rows that already exist. Show puts up the loading text and sends the request; the answer comes
 * back through a callback to ShowScores, which ends in either a status line or filled rows. The
 * shared loadToken ties each request to one opening: the callback holds only a weak reference, so
 * replacing or dropping the token silences it.
 */
#include "screens/leaderboard/LeaderboardView.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "framework/ExtensionMethods.h"
#include "framework/Utf8Text.h"
#include "platform/LeaderboardClient.h"
#include "presentation/SkinManager.h"
#include "services/GooglePlayerServiceMgr.h"
#include "ui/ScreenAnimator.h"

namespace blendrix {

namespace {
// Takes null, so parts that were never set are skipped without a test at each call.
void SetActive(engine::Component* c, bool active) {
    if (c != nullptr)
        c->gameObject().SetActive(active);
}

// 1234567 reads "1,234,567". The service keeps no score below 1.
std::string Grouped(int64_t value) {
    // Negative values read as 0, which also keeps a minus sign out of the grouping.
    const std::string digits = std::to_string(value < 0 ? 0 : value);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out += digits[static_cast<size_t>(i)];
        // A comma follows a digit when the count of digits after it is a multiple of three, except
        // at the end. For 12345 that is only the 2, with three digits to come: "12,345".
        if ((n - 1 - i) % 3 == 0 && i != n - 1)
            out += ',';
    }
    return out;
}
}  // namespace

void LeaderboardView::Awake() {
    loadToken = std::make_shared<int>(0);
}

void LeaderboardView::OnDestroy() {
    // Drops the owning reference, so an answer that arrives after this makes the callback return
    // before it touches the destroyed view.
    loadToken.reset();
}

void LeaderboardView::Show() {
    if (isOpen)
        return;
    isOpen = true;
    gameObject().SetActive(true);
    UpdateTheme();
    if (auto* anim = GetComponent<ScreenAnimator>())
        anim->PlayIn();
    // Clears the last opening's rows and shows the loading text before the request goes out, so
    // even an immediate answer is drawn over them and not the other way round.
    HideList();
    ShowStatus(LOADING_TEXT);
    // A fresh token: an answer to an earlier opening is not this one's.
    loadToken = std::make_shared<int>(0);
    std::weak_ptr<int> token = loadToken;
    GooglePlayerServiceMgr::LoadLeaderboard(GooglePlayerServiceMgr::LEADERBOARD_VIEW_ROWS,
                                            [this, token](const LeaderboardScores& scores) {
                                                if (token.expired())
                                                    return;
                                                ShowScores(scores);
                                            });
}

void LeaderboardView::OnCloseClicked() {
    if (!isOpen)
        return;
    // Cleared before the fade ends, so a Show during the fade-out is accepted as a new opening.
    isOpen = false;
    // The old token dies here, and an answer still on its way is ignored once the overlay is
    // closed.
    loadToken = std::make_shared<int>(0);
    if (auto* anim = GetComponent<ScreenAnimator>())
        anim->PlayOut();  // puts the object away once faded
    else
        gameObject().SetActive(false);
}

void LeaderboardView::ShowScores(const LeaderboardScores& scores) {
    HideList();
    if (!scores.ok) {
        ShowStatus(NO_ANSWER_TEXT);
        return;
    }
    if (scores.entries.empty()) {
        ShowStatus(EMPTY_TEXT);
        return;
    }
    SetActive(txtStatus, false);
    const std::string playerId = scores.player ? scores.player->playerId : std::string();
    bool playerListed = false;
    // Stops at the shorter of the two lists: surplus rows stay hidden from HideList, surplus
    // entries are not shown.
    for (size_t i = 0; i < rows.size() && i < scores.entries.size(); ++i) {
        const LeaderboardEntry& entry = scores.entries[i];
        // The player is tested first, so without one no row is marked, whatever ids the entries
        // carry.
        const bool isPlayer = scores.player && entry.playerId == playerId;
        playerListed = playerListed || isPlayer;
        FillRow(rows[i], entry, isPlayer);
    }
    // Only rows actually shown count as listed. With ten rows and the player in the twelfth entry,
    // the player still gets the separate row below the gap.
    if (scores.player && !playerListed) {
        SetActive(txtGap, true);
        FillRow(playerRow, *scores.player, true);
    }
}

void LeaderboardView::FillRow(Row& row, const LeaderboardEntry& entry, bool isPlayer) {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    SetActive(row.background, true);
    if (row.background != nullptr)
        row.background->color = isPlayer ? skin.pLeaderBoard : rowColor;
    const engine::Color ink = isPlayer ? skin.pIconAndText : skin.gBScoreText;
    // Goes by rank, not by row position, and also guards the array: ranks 1 to 3 become indices 0
    // to 2, anything else takes the plain badge.
    const bool podium = entry.rank >= 1 && entry.rank <= 3;
    if (row.badge != nullptr)
        row.badge->color = podium ? podiumColors[entry.rank - 1] : badgeColor;
    if (row.rank != nullptr) {
        row.rank->text = std::to_string(entry.rank);
        row.rank->color = podium ? podiumTextColor : ink;
    }
    if (row.name != nullptr) {
        // Clipped before the suffix is added, so a long name cannot cost the player the "(you)"
        // mark.
        row.name->text = entry.playerName.empty()
                             ? "Player"
                             : Utf8Text::Clip(entry.playerName, NAME_CODE_POINTS);
        if (isPlayer)
            row.name->text += "  (you)";
        row.name->color = ink;
    }
    if (row.score != nullptr) {
        row.score->text = Grouped(entry.score);
        row.score->color = ink;
    }
}

void LeaderboardView::UpdateTheme() {
    // Rows are left out because FillRow reads the skin itself each time it fills one.
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    if (imgBg != nullptr)
        imgBg->color = skin.bgColor;
    if (imgPanelFrame != nullptr)
        imgPanelFrame->color = skin.gBTopAndBot;
    if (imgClose != nullptr)
        imgClose->color = skin.gBModeAndPause;
    // Muted ones as faint as they still read on this skin.
    for (engine::UILabel* label : panelTexts)
        label->color = skin.gBScoreText.WithAlpha(
            ColorContrast::ReadableAlpha(skin.gBScoreText, skin.bgColor, label->color.a));
}

void LeaderboardView::HideList() {
    // Leaves the status line alone; ShowScores hides that itself once there are entries to show.
    for (Row& row : rows)
        SetActive(row.background, false);
    SetActive(playerRow.background, false);
    SetActive(txtGap, false);
}

void LeaderboardView::ShowStatus(const char* text) {
    if (txtStatus == nullptr)
        return;
    txtStatus->text = text;
    SetActive(txtStatus, true);
}

}  // namespace blendrix
