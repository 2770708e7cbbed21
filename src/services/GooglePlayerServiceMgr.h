#pragma once

#include <functional>
#include <string>

#include "framework/MonoSingleton.h"

namespace blendrix {

class LeaderboardClient;
class LeaderboardScreens;
struct LeaderboardScores;

// The leaderboard bridge; here the leaderboard is kept in SQLite on this machine
// (SqliteLeaderboardClient). It signs the player in, posts the Classic best score and
// fetches the player's rank. Its values are class-wide and outlive scene loads; the
// component only starts the client, once per launch, on its first Start.
// Every answer of the client arrives on the main thread.
class GooglePlayerServiceMgr : public MonoSingleton<GooglePlayerServiceMgr> {
public:
    static constexpr const char* DEFAULT_LEADERBOARD_ID = "blendrix_classic";
    // The records screen's rank labels while the device is offline.
    static constexpr const char* NO_INTERNET_TEXT = "<size=70%>No Internet";
    // Rows the overlay asks for.
    static constexpr int LEADERBOARD_VIEW_ROWS = 10;

    using ScoresDone = std::function<void(const LeaderboardScores& scores)>;

    // Activates the client and, when the player has signed in before, signs in again.
    void Start() override;

    // Wiring, before Start: the client (owned by the app; null leaves every sign-in
    // failing), the leaderboard of Classic scores, and the screens that listen.
    static void UseClient(LeaderboardClient* client);
    static void SetLeaderboardId(std::string id);
    static const std::string& LeaderboardId();
    static void SetScreens(LeaderboardScreens* screens);
    static LeaderboardScreens* Screens();

    // Sign-in from the records screen and at start: clears the session flag and keeps
    // `isSignIn` up to date.
    static void SignIn();
    // Sign-in from the leaderboard buttons: neither the session flag nor `isSignIn`.
    static void SignIn01();
    static void UpdateRank();
    static void AddScoreToLeaderboard(const std::string& leaderboardId, double score);
    static void PostAllScore();
    static void PostScoreNormal(double a);
    static void ShowLeaderboardsUI();

    // The overlay's rows: the best `rowCount` scores and the player's own row.
    // `onDone` always runs; `ok` is false when there is no answer.
    static void LoadLeaderboard(int rowCount, ScoresDone onDone);
    // Whether the device reports any network.
    static bool IsNetworkReachable();

    static int RankClassic();
    static void SetRankClassic(int value);
    static int RankChallenge();
    static void SetRankChallenge(int value);
    static bool isSignIn();

    // "#" + rank + the ordinal suffix in superscript: 1st, 2nd, 3rd, 11th ... 111st.
    static std::string ConvertRankToText(int rank);

private:
    struct Statics;
    static Statics& GetStatics();
    static void Authenticate(std::function<void(bool)> onDone);
    // The player goes to the service's own pages: the session flag drops, where they leave.
    static void LeaveForTheService();
};

}  // namespace blendrix
