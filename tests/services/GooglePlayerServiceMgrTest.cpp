/*
 * Drives the static leaderboard manager with a fake client and fake screens, then checks what it
 * asked for and what state it left behind. The fixture hands both fakes to the manager before a
 * test body runs. A sign-in goes to the client, its answer changes the stored login flag in
 * GameData, and on success the player's rank is loaded and passed on to the screens. The fakes
 * answer before the call returns, so a test can check results on the very next line. Because
 * manager, game data and session flag are shared class-wide, a test sets the values it depends on
 * first. The last test swaps the fake for a real in-memory board.
 */
#include "services/GooglePlayerServiceMgr.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "platform/LeaderboardClient.h"
#include "platform/SqliteLeaderboardClient.h"
#include "services/GameEventLog.h"
#include "services/LeaderboardScreens.h"
#include "support/EngineFixture.h"

using blendrix::GameData;
using blendrix::GameEventLog;
using blendrix::GooglePlayerServiceMgr;
using blendrix::LeaderboardEntry;
using blendrix::LeaderboardScores;
using blendrix::LeaderboardStart;

namespace {

// Answers as it is told and remembers what it was asked.
class FakeClient final : public blendrix::LeaderboardClient {
public:
    bool signInSucceeds = true;
    LeaderboardScores answer;  // what every load answers
    int activations = 0;
    int authentications = 0;
    // Scores in the order they came in; a list that stays empty shows that the manager held a
    // score back.
    std::vector<int64_t> reported;
    std::vector<LeaderboardStart> loads;

    void Activate() override { ++activations; }
    // Calls onDone before returning, so the whole chain of flag, post and rank load has run by the
    // time SignIn returns to the test.
    void Authenticate(AuthenticateDone onDone) override {
        ++authentications;
        onDone(signInSucceeds);
    }
    // The board id is checked here rather than in the tests, so a score sent to another board
    // fails whichever test posted it.
    void ReportScore(int64_t score, const std::string& leaderboardId) override {
        EXPECT_EQ(leaderboardId, GooglePlayerServiceMgr::DEFAULT_LEADERBOARD_ID);
        reported.push_back(score);
    }
    void LoadScores(const std::string&, LeaderboardStart start, int, ScoresDone onDone) override {
        loads.push_back(start);
        onDone(answer);
    }
    bool IsNetworkReachable() override { return true; }
    bool LeavesApp() const override { return true; }  // as a phone's
};

class FakeScreens final : public blendrix::LeaderboardScreens {
public:
    // Keeps one entry per call, which lets a test tell a screen that was left alone from one that
    // was sent the same rank again.
    std::vector<int> classicTexts;
    std::vector<int> challengeTexts;
    int viewsShown = 0;
    void UpdateRankClassicText(int rank) override { classicTexts.push_back(rank); }
    void UpdateRankChallengeText(int rank) override { challengeTexts.push_back(rank); }
    void ShowLeaderboardView() override { ++viewsShown; }
};

// Builds a successful answer whose single row is the player's own. The rank goes in unchecked, so
// tests can also pass 0, negative or oversized ranks.
LeaderboardScores RankAnswer(int64_t rank) {
    LeaderboardScores s;
    s.ok = true;
    s.player = LeaderboardEntry{rank, "me", "Me", 100};
    s.entries = {*s.player};
    return s;
}

class GooglePlayerServiceMgrTest : public EngineFixture {
protected:
    // The manager is given addresses, so tests reset the fakes by assigning to these members and
    // need not register them again.
    GooglePlayerServiceMgrTest() {
        GooglePlayerServiceMgr::UseClient(&client);
        GooglePlayerServiceMgr::SetScreens(&screens);
        client.answer = RankAnswer(4);
    }
    FakeClient client;
    FakeScreens screens;
};

TEST(GooglePlayerServiceMgrRankText, SuffixFollowsTheLastDigitExceptElevenToThirteen) {
    // Ranks 10 and 1000 end in 0 and take "th"; 11, 12 and 13 take it in spite of their last
    // digits, while 21, 22 and 23 go back to "st", "nd" and "rd".
    const std::pair<int, const char*> cases[] = {
        {1, "#1<sup>st</sup>"},     {2, "#2<sup>nd</sup>"},     {3, "#3<sup>rd</sup>"},
        {4, "#4<sup>th</sup>"},     {10, "#10<sup>th</sup>"},   {11, "#11<sup>th</sup>"},
        {12, "#12<sup>th</sup>"},   {13, "#13<sup>th</sup>"},   {21, "#21<sup>st</sup>"},
        {22, "#22<sup>nd</sup>"},   {23, "#23<sup>rd</sup>"},   {101, "#101<sup>st</sup>"},
        {111, "#111<sup>st</sup>"}, {112, "#112<sup>nd</sup>"}, {1000, "#1000<sup>th</sup>"},
    };
    for (const auto& [rank, text] : cases)
        EXPECT_EQ(GooglePlayerServiceMgr::ConvertRankToText(rank), text) << "rank " << rank;
}

TEST_F(GooglePlayerServiceMgrTest, SignInPostsTheBestOnlyTheFirstTimeAndRecordsTheResult) {
    struct Case {
        const char* name;
        bool succeeds;
        // The login flag stored in GameData before the call. It decides whether a success counts
        // as the first one, and is separate from isSignIn, which tells how the latest SignIn
        // ended.
        bool signedInBefore;
        int best;
        std::vector<int64_t> posted;
    };
    // In this order: the stored best only rises.
    const Case cases[] = {
        {"a best of 0 is never posted", true, false, 0, {}},
        {"first success posts the stored best", true, false, 850, {850}},
        {"later successes post nothing", true, true, 850, {}},
        {"refused", false, true, 850, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning a fresh fake clears its counters and lists but keeps its address. It also
        // wipes the answer set by the fixture, so rank 4 has to be put back.
        client = FakeClient{};
        client.answer = RankAnswer(4);
        client.signInSucceeds = c.succeeds;
        screens = FakeScreens{};
        // Starting from 0 means that a 4 seen later came from this sign-in. The texts are cleared
        // afterwards so that anything the reset sent to the screen is not counted.
        GooglePlayerServiceMgr::SetRankClassic(0);
        screens.classicTexts.clear();
        c.signedInBefore ? GameData::LoginLB() : GameData::NotLoginLB();
        GameData::SetMode(0);
        GameData::SetHighScore(c.best);
        // Raised beforehand, so finding it false later proves that SignIn lowered it, in the
        // refused case too.
        GameEventLog::sessionFlag() = true;

        GooglePlayerServiceMgr::SignIn();

        EXPECT_EQ(client.authentications, 1);
        EXPECT_EQ(client.reported, c.posted);
        EXPECT_EQ(GooglePlayerServiceMgr::isSignIn(), c.succeeds);
        EXPECT_EQ(GameData::IsLoginedLB(), c.succeeds) << "a refusal clears the stored flag";
        EXPECT_FALSE(GameEventLog::sessionFlag());
        EXPECT_EQ(GooglePlayerServiceMgr::RankClassic(), c.succeeds ? 4 : 0);
        EXPECT_EQ(screens.classicTexts, c.succeeds ? std::vector<int>{4} : std::vector<int>{});
    }
}

// The steps build on each other: the first sign-in leaves the stored flag set, and that flag is
// what makes the second press open the view.
TEST_F(GooglePlayerServiceMgrTest, LeaderboardButtonShowsTheViewOrSignsInQuietly) {
    // Not signed in before: sign in, but touch neither isSignIn nor the session flag
    // until the button is done.
    GameEventLog::sessionFlag() = true;
    GooglePlayerServiceMgr::ShowLeaderboardsUI();
    EXPECT_EQ(client.authentications, 1);
    EXPECT_EQ(screens.viewsShown, 0);
    EXPECT_TRUE(GameData::IsLoginedLB());
    EXPECT_FALSE(GooglePlayerServiceMgr::isSignIn()) << "SignIn01 leaves isSignIn alone";
    EXPECT_EQ(GooglePlayerServiceMgr::RankClassic(), 4);
    EXPECT_FALSE(GameEventLog::sessionFlag());

    // Signed in before: the view opens with no new sign-in.
    GameEventLog::sessionFlag() = true;
    GooglePlayerServiceMgr::ShowLeaderboardsUI();
    EXPECT_EQ(client.authentications, 1);
    EXPECT_EQ(screens.viewsShown, 1);
    EXPECT_FALSE(GameEventLog::sessionFlag());

    // A refused sign-in from the button clears the stored flag.
    GameData::NotLoginLB();
    client.signInSucceeds = false;
    GameEventLog::sessionFlag() = true;
    // Called directly, not through ShowLeaderboardsUI, because the button lowers the session flag
    // itself and would hide whether SignIn01 touches it.
    GooglePlayerServiceMgr::SignIn01();
    EXPECT_FALSE(GameData::IsLoginedLB());
    EXPECT_TRUE(GameEventLog::sessionFlag()) << "SignIn01 leaves the session flag alone";
}

TEST_F(GooglePlayerServiceMgrTest, OnlyAUsableRankReplacesTheOneShown) {
    struct Case {
        const char* name;
        LeaderboardScores answer;
        int expected;
    };
    // Both broken answers carry rank 9, which would show up if used. Each has one defect only:
    // here the player's row is gone, and below a good row comes with ok set to false.
    LeaderboardScores noPlayer = RankAnswer(9);
    noPlayer.player.reset();
    LeaderboardScores failed = RankAnswer(9);
    failed.ok = false;
    // In the last case the rank is 2147483648, one more than an int holds; cast without a check it
    // would typically wrap to a negative number.
    const Case cases[] = {
        {"a rank", RankAnswer(12), 12},        {"the request failed", failed, 3},
        {"no row of the player", noPlayer, 3}, {"rank 0", RankAnswer(0), 3},
        {"negative", RankAnswer(-2), 3},       {"beyond int", RankAnswer(int64_t(INT_MAX) + 1), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GooglePlayerServiceMgr::SetRankClassic(3);
        screens.classicTexts.clear();
        client.answer = c.answer;
        GooglePlayerServiceMgr::UpdateRank();
        EXPECT_EQ(GooglePlayerServiceMgr::RankClassic(), c.expected);
        // A rejected answer must not even send the old rank to the screen again. Here 3 stands for
        // "rejected", so an accepted case has to use some other rank.
        EXPECT_EQ(screens.classicTexts.size(), c.expected == 3 ? 0u : 1u);
    }
    EXPECT_EQ(GooglePlayerServiceMgr::RankChallenge(), 0) << "nothing sets the time-mode rank";
}

TEST_F(GooglePlayerServiceMgrTest, OnlyWholePositiveScoresInRangeArePosted) {
    // Fractions are cut before the check: 120.9 is posted as 120, while 0.5 becomes 0 and is
    // dropped. NaN, infinity and 1e300 have no int64_t value, and 9.3e18 lies just above the limit
    // of about 9.22e18.
    const double cases[] = {
        120.9, 1, 0.5, 0, -5, std::nan(""), std::numeric_limits<double>::infinity(), 1e300, 9.3e18};
    for (double score : cases)
        GooglePlayerServiceMgr::PostScoreNormal(score);
    EXPECT_EQ(client.reported, (std::vector<int64_t>{120, 1}));
}

// Two components on separate objects share the class-wide state, so the second one must add
// neither an activation nor a sign-in. The login flag is set first because it marks the player as
// returning.
TEST_F(GooglePlayerServiceMgrTest, StartActivatesOnceAndSignsAReturningPlayerIn) {
    GameData::LoginLB();
    Make("A")->AddComponent<GooglePlayerServiceMgr>();
    Frames(1);
    Make("B")->AddComponent<GooglePlayerServiceMgr>();  // as a later scene would
    Frames(1);
    EXPECT_EQ(client.activations, 1);
    EXPECT_EQ(client.authentications, 1);
    EXPECT_TRUE(GooglePlayerServiceMgr::isSignIn());
}

TEST_F(GooglePlayerServiceMgrTest, WithoutAClientEveryCallStillReportsBack) {
    GooglePlayerServiceMgr::UseClient(nullptr);
    GameData::LoginLB();
    GooglePlayerServiceMgr::SignIn();
    EXPECT_FALSE(GooglePlayerServiceMgr::isSignIn());
    EXPECT_FALSE(GameData::IsLoginedLB());
    // Counted because the check inside the callback would pass unnoticed if the callback never
    // ran.
    int answers = 0;
    GooglePlayerServiceMgr::LoadLeaderboard(10, [&](const LeaderboardScores& s) {
        EXPECT_FALSE(s.ok);
        ++answers;
    });
    EXPECT_EQ(answers, 1);
}

// The manager over the local driver: a run's score becomes the player's rank.
TEST_F(GooglePlayerServiceMgrTest, PostedScoresRankThePlayerOnTheLocalBoard) {
    blendrix::LeaderboardSettings me;
    me.playerId = "me";
    me.playerName = "Me";
    // The manager receives a raw pointer, so this owner has to stay alive for as long as the test
    // calls the manager.
    auto local = blendrix::SqliteLeaderboardClient::OpenInMemory(me);
    ASSERT_NE(local, nullptr);
    GooglePlayerServiceMgr::UseClient(local.get());
    GameData::SetMode(0);
    // No login is stored yet, so the sign-in below posts this 640 as a first success and then
    // loads rank 1 on a board with one player.
    GameData::SetHighScore(640);

    GooglePlayerServiceMgr::SignIn();
    EXPECT_EQ(GooglePlayerServiceMgr::RankClassic(), 1);
    GooglePlayerServiceMgr::PostScoreNormal(300);  // below the best: the best stays

    // Filled by the callback and read straight after the call, so the test relies on the local
    // client answering before LoadLeaderboard returns.
    LeaderboardScores shown;
    GooglePlayerServiceMgr::LoadLeaderboard(GooglePlayerServiceMgr::LEADERBOARD_VIEW_ROWS,
                                            [&](const LeaderboardScores& s) { shown = s; });
    ASSERT_TRUE(shown.ok);
    ASSERT_EQ(shown.entries.size(), 1u);
    EXPECT_EQ(shown.entries[0].score, 640);
    ASSERT_TRUE(shown.player.has_value());
    EXPECT_EQ(shown.player->rank, 1);
}

}  // namespace
