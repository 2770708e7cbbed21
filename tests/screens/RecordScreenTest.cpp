/*
 * Runs the records screen and the leaderboard overlay through the real state manager, with a
 * scripted client standing in for the platform leaderboard. A test fills the store and the
 * client's answers, calls Launch to install the client and open the scene, then moves between
 * screens and reads text, colour and visibility straight from the widgets. The client is shared by
 * address, so changing its fields midway changes its next answer. It answers inside the request
 * itself, so the waits are there for screen changes and not for a network.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "framework/Utf8Text.h"
#include "game/BlockUI.h"
#include "platform/LeaderboardClient.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/end/StateEnd.h"
#include "screens/leaderboard/LeaderboardView.h"
#include "screens/pause/StatePause.h"
#include "screens/record/RecordUIElement.h"
#include "screens/record/StateRecord.h"
#include "services/GooglePlayerServiceMgr.h"
#include "support/GameFixture.h"

using namespace blendrix;

namespace {

// The tests compare the label's raw text, so the markup is part of the expected string.
constexpr const char* NO_INTERNET = "<size=70%>No Internet";

// A leaderboard that answers at once, as it is told.
class FakeClient final : public LeaderboardClient {
public:
    bool signInSucceeds = true;
    bool reachable = true;
    LeaderboardScores rankAnswer;  // player-centred loads
    LeaderboardScores topAnswer;   // the overlay's loads
    // Scores in the order they were posted, so comparing the whole vector catches a repeated post
    // as well as a missing one.
    std::vector<int64_t> reported;
    // Counts top-of-board loads only; a player-centred load leaves it alone.
    int topLoads = 0;

    void Activate() override {}
    // The callback runs before Authenticate returns, so a sign-in is settled within the call that
    // asked for it.
    void Authenticate(AuthenticateDone onDone) override { onDone(signInSucceeds); }
    void ReportScore(int64_t score, const std::string&) override { reported.push_back(score); }
    // The board id and the requested number of rows are ignored: the prepared answer goes back
    // whole, and only the start position picks which one.
    void LoadScores(const std::string&, LeaderboardStart start, int, ScoresDone onDone) override {
        if (start == LeaderboardStart::TopScores) {
            ++topLoads;
            onDone(topAnswer);
        } else {
            onDone(rankAnswer);
        }
    }
    bool IsNetworkReachable() override { return reachable; }
    bool LeavesApp() const override { return true; }
};

// The display name is built from the id, so Entry(1, "a", 900) is shown as "Name a". A test that
// needs an exact name has to fill LeaderboardEntry itself.
LeaderboardEntry Entry(int64_t rank, const std::string& id, int64_t score) {
    return {rank, id, "Name " + id, score};
}

// A rank of 0 or less gives an answer that is not ok and has no player filled in; RankAnswer(4)
// gives an ok answer with "me" at rank 4.
LeaderboardScores RankAnswer(int64_t rank) {
    LeaderboardScores s;
    s.ok = rank > 0;
    if (rank > 0)
        s.player = Entry(rank, "me", 100);
    return s;
}

// Fixture for both screens. Launch must come before the accessors below are used, since they
// dereference what the opened scene provides.
class RecordScreenTest : public GameFixture {
protected:
    // The client goes in before the scene opens, so a request made during start-up already meets
    // the fake. The rank test calls this once per case.
    void Launch() {
        GooglePlayerServiceMgr::UseClient(&client);
        Open();
        Wait(0.5);  // past the start-up switch
    }
    StateManager& sm() { return *StateManager::instance(); }
    StateRecord& record() { return *sm().stateRecord; }
    LeaderboardView& view() { return *sm().leaderboardView; }
    // With replace false the new screen is laid over the current one instead of taking its place.
    // The half second lets the switch finish before anything is checked.
    void Switch(const char* name, bool replace = true) {
        sm().LoadNextState(name, replace);
        Wait(0.5);
    }
    // Over the pause screen, the way the player gets there.
    void OpenRecords() {
        // Skipped when the pause screen is already current, so a test may switch there itself
        // first.
        if (sm().CurrentStateName() != ScreenName::PAUSE)
            Switch(ScreenName::PAUSE);
        Switch(ScreenName::RECORD, false);
    }
    // One frame is enough for the queued key to be read, but not for a screen to finish closing;
    // callers wait after it.
    void BackKey() {
        eng->input.QueueKey(engine::KeyCode::Escape);
        Frames(1);
    }
    // Searches below the overlay only, so a button of the same name on another screen cannot be
    // hit. A missing button is recorded as a failure without stopping the test.
    void ClickOverlay(const std::string& name) {
        std::vector<engine::Button*> buttons;
        view().gameObject().GetComponentsInChildren<engine::Button>(buttons);
        for (engine::Button* b : buttons) {
            if (b->gameObject().name != name)
                continue;
            const engine::Vec2 at =
                b->GetComponent<engine::RectTransform>()->GetScreenRect().Center();
            // Press and release are given a frame each, at the same point, so the button sees them
            // as two separate events.
            eng->input.QueuePointer(engine::PointerPhase::Down, at);
            Frames(1);
            eng->input.QueuePointer(engine::PointerPhase::Up, at);
            Frames(1);
            return;
        }
        ADD_FAILURE() << "no button " << name << " on the leaderboard";
    }
    // Asks about the hierarchy and not the object's own flag, so a widget under an inactive parent
    // counts as hidden.
    static bool Shown(const engine::Component* c) { return c->gameObject().activeInHierarchy(); }

    FakeClient client;
};

// Each case differs in what the service answers on entry and in what is set afterwards. The
// expected strings also cover the ordinal endings: 4 gives "th" and 22 gives "nd".
TEST_F(RecordScreenTest, RankLabelsShowOnlyRealRanksWhileOnline) {
    struct Case {
        const char* name;
        bool reachable;
        int fetched;  // the rank the service answers on entry; 0 answers nothing
        int later;    // a rank property set while the screen shows
        const char* classic;
        const char* challenge;
    };
    const char* const dash = "\xE2\x80\x94";  // the labels' text before any rank
    const Case cases[] = {
        {"a fetched rank shows", true, 4, 0, "#4<sup>th</sup>", dash},
        {"rank 0 keeps the text shown before", true, 0, 0, dash, dash},
        {"a later rank refreshes the open screen", true, 4, 22, "#22<sup>nd</sup>", dash},
        {"offline shows no rank at all", false, 4, 7, NO_INTERNET, NO_INTERNET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a fresh value clears the flags and answers of the case before while the object
        // keeps its address.
        client = FakeClient{};
        client.reachable = c.reachable;
        client.rankAnswer = RankAnswer(c.fetched);
        Launch();
        // The rank is set through a static call and could outlast the previous case, so it is
        // zeroed first. The labels are reset after that, which makes the dash a known starting
        // text: in the rank 0 case it must still be there at the end.
        GooglePlayerServiceMgr::SetRankClassic(0);
        record().txtRankClassic->text = dash;
        record().txtRankChallenge->text = dash;
        OpenRecords();
        // Set while the screen is open, so the change from "#4" to "#22" has to come from the
        // setter and not from another entry. Offline, the same step with 7 must leave the
        // no-internet text alone.
        if (c.later > 0)
            GooglePlayerServiceMgr::SetRankClassic(c.later);
        // The time mode has no leaderboard: even a rank 0 set on it changes nothing.
        GooglePlayerServiceMgr::SetRankChallenge(0);
        EXPECT_EQ(record().txtRankClassic->text, c.classic);
        EXPECT_EQ(record().txtRankChallenge->text, c.challenge);
    }
}

TEST_F(RecordScreenTest, RowsShowValuesTwoToTenWithTheirCountsAndTheRainbowCount) {
    // Key N holds the count 100 + N. Keys 2 to 10 feed the nine rows and key 11 the rainbow count,
    // while 0 and 1 are filled although no row shows them.
    for (int index = 0; index <= 11; ++index)
        store.SetInt(std::to_string(index), 100 + index);
    store.SetInt("7", -5);  // damaged: read as none made
    Launch();
    OpenRecords();

    // Fatal on a wrong size, because the loop below indexes nine rows.
    ASSERT_EQ(record()._recordUiElements.size(), 9u);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        const RecordUIElement& row = *record()._recordUiElements[static_cast<size_t>(i)];
        // Turns a row's place into its block value: row 0 is value 2, row 8 is value 10, and the
        // damaged count of 7 sits in row 5.
        const int index = i + StateRecord::magicOffset;
        EXPECT_EQ(row.txtQuanlity->text, index == 7 ? "0" : std::to_string(100 + index));
        EXPECT_EQ(row.txtValue->text, std::to_string(index));
        EXPECT_EQ(row.blockUI->imgBlock->color, SkinManager::GetBlockColor(index));
        EXPECT_FALSE(Shown(row.blockUI->txtNumber)) << "the sample shows its colour only";
        // Only the last row, value 10, shows the transparent layer.
        EXPECT_EQ(Shown(row.blockUI->imgBlockTransparent), index == 10);
        // Odd and even rows alternate, by the row's place in the list, in the skin's ink.
        EXPECT_EQ(row.imgBackground->color.a, (i % 2 != 0 ? row.color01 : row.color02).a);
        // The border takes the opposite shade to the background: row 0 has color02's alpha behind
        // and color01's around it.
        EXPECT_EQ(row.blockBorder->color.a, (i % 2 != 0 ? row.color02 : row.color01).a);
    }
    EXPECT_EQ(record().txtQuanlityInfBlock->text, "111");
    EXPECT_FALSE(Shown(record().txtNodata));

    // Counts made since show on the next visit, in the same nine rows.
    store.SetInt("2", 500);
    Switch(ScreenName::PAUSE);
    Switch(ScreenName::RECORD, false);
    EXPECT_EQ(record()._recordUiElements.size(), 9u);
    EXPECT_EQ(record()._recordUiElements[0]->txtQuanlity->text, "500");

    // The wheel scrolls the list, within its ends.
    engine::ScrollView& list = *record()._scrollRect;
    // Without a positive range the scroll checks below would pass on a list that cannot move.
    ASSERT_GT(list.scrollRange(), 0);
    eng->input.QueueScroll(list.viewport->GetScreenRect().Center(), 1);
    Frames(1);
    // A list whose whole range is shorter than one wheel step stops at its end, hence the smaller
    // of the two.
    EXPECT_NEAR(list.scrollOffset(), std::min(list.scrollRange(), engine::ScrollView::WHEEL_STEP),
                1);
    // Five steps back after one forward overshoots the start, so the offset must stop at 0.
    eng->input.QueueScroll(list.viewport->GetScreenRect().Center(), -5);
    Frames(1);
    EXPECT_NEAR(list.scrollOffset(), 0, 1);
}

// Three visits to the screen: sign-in refused, sign-in accepted, already signed in. Only the
// second may post, and the stored 850 must still be the one entry after the third.
TEST_F(RecordScreenTest, FirstSuccessfulSignInFromTheScreenPostsTheStoredBestOnce) {
    store.SetInt("highscoreClassic", 850);
    client.signInSucceeds = false;
    client.rankAnswer = RankAnswer(3);
    Launch();
    OpenRecords();
    EXPECT_TRUE(client.reported.empty()) << "a refused sign-in posts nothing";
    EXPECT_FALSE(GooglePlayerServiceMgr::isSignIn());

    client.signInSucceeds = true;
    Switch(ScreenName::PAUSE);
    Switch(ScreenName::RECORD, false);
    EXPECT_EQ(client.reported, std::vector<int64_t>{850});
    EXPECT_TRUE(GooglePlayerServiceMgr::isSignIn());
    EXPECT_EQ(record().txtRankClassic->text, "#3<sup>rd</sup>");

    Switch(ScreenName::PAUSE);
    Switch(ScreenName::RECORD, false);
    EXPECT_EQ(client.reported, std::vector<int64_t>{850}) << "signed in: the rank only";
}

TEST_F(RecordScreenTest, LeaderboardOverlayListsTheTopAndMarksThePlayer) {
    struct Case {
        const char* name;
        LeaderboardScores answer;
        int rowsShown;
        int playerListedAt;  // -1: not among the listed rows
        bool ownRowBelow;
        const char* status;  // null: the list shows
    };
    LeaderboardScores inTop;
    inTop.ok = true;
    // Two entries share rank 2 and the score 850, so the player's row can't be told by either: row
    // 1 must be marked and row 2 not.
    inTop.entries = {Entry(1, "a", 900), Entry(2, "me", 850), Entry(2, "b", 850)};
    inTop.player = inTop.entries[1];
    LeaderboardScores belowTop;
    belowTop.ok = true;
    // Ten rows with scores from 4999 down to 4990, none of them the player's, so rank 42 needs the
    // separate row under the gap.
    for (int i = 1; i <= 10; ++i)
        belowTop.entries.push_back(Entry(i, "p" + std::to_string(i), 5000 - i));
    belowTop.player = Entry(42, "me", 1234567);
    LeaderboardScores empty;
    // An ok answer without entries must read as an empty board, unlike the default answer in the
    // last case, which reads as no answer.
    empty.ok = true;
    const Case cases[] = {
        {"the player among the best", inTop, 3, 1, false, nullptr},
        {"the player below the best", belowTop, 10, -1, true, nullptr},
        {"nobody has a score", empty, 0, -1, false, LeaderboardView::EMPTY_TEXT},
        {"no answer", LeaderboardScores{}, 0, -1, false, LeaderboardView::NO_ANSWER_TEXT},
    };
    Launch();
    const engine::Color mine = SkinManager::CurrentSkinProperty().pLeaderBoard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Show, because the client answers as soon as the overlay asks.
        client.topAnswer = c.answer;
        view().Show();
        Wait(0.5);
        ASSERT_TRUE(view().IsOpen());
        int shown = 0;
        for (size_t i = 0; i < view().rows.size(); ++i) {
            const LeaderboardView::Row& row = view().rows[i];
            // Unused rows stay in the vector but hidden, so only the visible ones are counted and
            // checked for colour.
            if (!Shown(row.background))
                continue;
            ++shown;
            // Checked both ways: the player's row must have the marking colour and the others must
            // not. With -1 no visible row may have it.
            EXPECT_EQ(row.background->color == mine, static_cast<int>(i) == c.playerListedAt)
                << "row " << i;
        }
        EXPECT_EQ(shown, c.rowsShown);
        EXPECT_EQ(Shown(view().playerRow.background), c.ownRowBelow);
        EXPECT_EQ(Shown(view().txtGap), c.ownRowBelow);
        if (c.ownRowBelow) {
            EXPECT_EQ(view().playerRow.rank->text, "42");
            EXPECT_EQ(view().playerRow.score->text, "1,234,567");
            EXPECT_EQ(view().playerRow.background->color, mine);
        }
        EXPECT_EQ(Shown(view().txtStatus), c.status != nullptr);
        if (c.status != nullptr) {
            EXPECT_EQ(view().txtStatus->text, c.status);
        }
        view().OnCloseClicked();
        Wait(0.5);
        EXPECT_FALSE(Shown(&view()));
    }
}

// Players' names are cut to the stated length at a code point and shown as typed; the
// label narrows its font so the rest fits the row.
TEST_F(RecordScreenTest, LeaderboardNamesAreClippedToTheirRow) {
    // The limit includes the ellipsis: a longer name keeps max - 1 characters and the ellipsis
    // takes the last place.
    const std::size_t max = LeaderboardView::NAME_CODE_POINTS;
    const std::string ellipsis = Utf8Text::ELLIPSIS;
    const struct {
        const char* name;
        std::string playerName;
        std::string shown;
    } cases[] = {
        {"a usual name", "Ana", "Ana"},
        {"44 characters", std::string(44, 'W'), std::string(max - 1, 'W') + ellipsis},
        {"100 KB", std::string(100 * 1024, 'n'), std::string(max - 1, 'n') + ellipsis},
        {"bytes that are not UTF-8", "Bo\xFF", "Bo" + std::string(Utf8Text::REPLACEMENT)},
        {"tags are text", "<size=400%>Big", "<size=400%>Big"},
    };
    Launch();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LeaderboardScores answer;
        answer.ok = true;
        // Filled directly, because Entry would put "Name " in front of the name under test.
        answer.entries = {LeaderboardEntry{1, "other", c.playerName, 900}};
        client.topAnswer = answer;
        view().Show();
        Wait(0.5);
        const engine::UILabel& label = *view().rows[0].name;
        EXPECT_EQ(label.text, c.shown);
        // With rich text off, the size tag in the last case is shown as plain characters.
        EXPECT_FALSE(label.richText);
        EXPECT_TRUE(label.autoShrink);
        view().OnCloseClicked();
        Wait(0.5);
    }
}

TEST_F(RecordScreenTest, LeaderboardButtonsOpenTheOverlayAndBackOrCloseShutIt) {
    store.SetInt("isLoginLB", 1);  // signed in before: the button shows the board at once
    client.topAnswer.ok = true;
    client.topAnswer.entries = {Entry(1, "me", 300)};
    client.topAnswer.player = client.topAnswer.entries[0];
    Launch();
    // With game time stopped, the overlay must still open, answer and close.
    engine::Time::SetTimeScale(0);  // as the bar's pause button does
    Switch(ScreenName::PAUSE);

    sm().statePause->OnLeaderBoardButtonClicked();
    Wait(0.5);
    EXPECT_TRUE(view().IsOpen());
    EXPECT_EQ(client.topLoads, 1);
    BackKey();
    Wait(0.5);
    EXPECT_FALSE(view().IsOpen());
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::PAUSE) << "the back key closed the board only";
    // Closing the board must not restart the game, since the pause screen is still up.
    EXPECT_EQ(engine::Time::timeScale(), 0);

    sm().statePause->OnLeaderBoardButtonClicked();
    Wait(0.5);
    ClickOverlay("OnCloseLeaderboardClicked");
    Wait(0.5);
    EXPECT_FALSE(view().IsOpen());
    EXPECT_FALSE(Shown(&view()));
    EXPECT_EQ(sm().CurrentStateName(), ScreenName::PAUSE);

    // Called directly on the game-over state, found by name, while the pause screen is still the
    // current one.
    static_cast<StateEnd*>(sm().FindStateByName(ScreenName::END))->OnLeaderBoardClicked();
    Wait(0.5);
    EXPECT_TRUE(view().IsOpen()) << "the game-over button opens the same board";
    // Three openings, three loads: the scores are asked for again each time the board opens.
    EXPECT_EQ(client.topLoads, 3);
}

}  // namespace
