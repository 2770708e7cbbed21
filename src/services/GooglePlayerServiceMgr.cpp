/*
 * Bridges the game to a LeaderboardClient: signs the player in, posts the Classic high score,
 * fetches the player's rank and opens the leaderboard view. The static methods share one Statics
 * record held in the engine's globals. Answers come back through callbacks: a successful sign-in
 * posts the score if GameData has no login yet, then asks for the rank, which SetRankClassic
 * stores and passes to the screens.
 */
#include "services/GooglePlayerServiceMgr.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/LeaderboardClient.h"
#include "platform/NetworkReachability.h"
#include "services/GameEventLog.h"
#include "services/LeaderboardScreens.h"

namespace blendrix {

// Both pointers are borrowed and may be null, so the calls made through them here check first.
struct GooglePlayerServiceMgr::Statics {
    // 0 until a rank has been fetched: UpdateRank refuses anything below 1.
    int rankClassic = 0;
    int rankChallenge = 0;  // nothing sets it: the time mode has no leaderboard
    bool isSignIn = false;
    bool started = false;
    std::string leaderboardId = DEFAULT_LEADERBOARD_ID;
    LeaderboardClient* client = nullptr;
    LeaderboardScreens* screens = nullptr;
};

GooglePlayerServiceMgr::Statics& GooglePlayerServiceMgr::GetStatics() {
    return engine::Engine::Get().Globals<Statics>();
}

void GooglePlayerServiceMgr::Start() {
    Statics& s = GetStatics();
    if (s.started)
        return;  // a later scene's copy: the client runs already
    // Set even when there is no client, so one handed over after this point is not activated by a
    // later Start.
    s.started = true;
    if (s.client != nullptr)
        s.client->Activate();
    else
        engine::Log::Warning("Leaderboard: no client; signing in fails");
    if (GameData::IsLoginedLB())
        SignIn();
}

void GooglePlayerServiceMgr::UseClient(LeaderboardClient* client) {
    GetStatics().client = client;
}

void GooglePlayerServiceMgr::SetLeaderboardId(std::string id) {
    GetStatics().leaderboardId = std::move(id);
}

const std::string& GooglePlayerServiceMgr::LeaderboardId() {
    return GetStatics().leaderboardId;
}

void GooglePlayerServiceMgr::SetScreens(LeaderboardScreens* screens) {
    GetStatics().screens = screens;
}

LeaderboardScreens* GooglePlayerServiceMgr::Screens() {
    return GetStatics().screens;
}

void GooglePlayerServiceMgr::Authenticate(std::function<void(bool)> onDone) {
    if (LeaderboardClient* client = GetStatics().client) {
        client->Authenticate(std::move(onDone));
        return;
    }
    // Without a client the answer comes before this call returns, so callers must be ready for a
    // callback that runs inside it.
    onDone(false);
}

void GooglePlayerServiceMgr::SignIn() {
    LeaveForTheService();
    // The callback captures nothing and fetches the statics again, so a late answer does not
    // depend on a component that a scene load may have destroyed.
    Authenticate([](bool success) {
        if (success) {
            // Has to come before LoginLB below: once GameData reports a login, this test fails and
            // the high score would not be posted.
            if (!GameData::IsLoginedLB())
                PostAllScore();
            GetStatics().isSignIn = true;
            UpdateRank();
            GameData::LoginLB();
        } else {
            GetStatics().isSignIn = false;
            GameData::NotLoginLB();
        }
    });
}

void GooglePlayerServiceMgr::LeaveForTheService() {
    // A service that stays in the game's window sends nobody away: no return is owed.
    LeaderboardClient* client = GetStatics().client;
    if (client == nullptr || client->LeavesApp())
        GameEventLog::sessionFlag() = false;
}

void GooglePlayerServiceMgr::SignIn01() {
    Authenticate([](bool success) {
        if (success) {
            // Same order as in SignIn: test and post first, record the login last.
            if (!GameData::IsLoginedLB())
                PostAllScore();
            UpdateRank();
            GameData::LoginLB();
        } else {
            GameData::NotLoginLB();
        }
    });
}

void GooglePlayerServiceMgr::UpdateRank() {
    Statics& s = GetStatics();
    if (s.client == nullptr)
        return;
    // Asks for a single row around the player, as only the player's own entry is read from the
    // answer.
    s.client->LoadScores(s.leaderboardId, LeaderboardStart::PlayerCentered, 1,
                         [](const LeaderboardScores& scores) {
                             // No answer keeps the rank shown before.
                             if (!scores.ok || !scores.player)
                                 return;
                             const int64_t rank = scores.player->rank;
                             // The service's rank is 64 bits wide while the labels take an int, so
                             // the range is checked before the cast below.
                             if (rank < 1 || rank > INT_MAX) {
                                 engine::Log::Warning("Leaderboard: rank " + std::to_string(rank) +
                                                      " is out of range; kept the last one");
                                 return;
                             }
                             SetRankClassic(static_cast<int>(rank));
                         });
}

void GooglePlayerServiceMgr::AddScoreToLeaderboard(const std::string& leaderboardId, double score) {
    // The service takes whole numbers: truncate first, so 0.5 is no score either.
    const double whole = std::trunc(score);
    // Written as a negated comparison so that NaN, which compares false with everything, is
    // dropped here too. A score of 12.9 goes on as 12; 0.5 and negative scores stop.
    if (!(whole > 0))
        return;
    // Infinity passes the test above and is caught here.
    if (!(whole < 9223372036854775808.0)) {  // 2^63: beyond it the conversion is undefined
        engine::Log::Warning("Leaderboard: score " + std::to_string(score) +
                             " is too large to post");
        return;
    }
    if (LeaderboardClient* client = GetStatics().client)
        client->ReportScore(static_cast<int64_t>(whole), leaderboardId);
}

void GooglePlayerServiceMgr::PostAllScore() {
    AddScoreToLeaderboard(GetStatics().leaderboardId, GameData::GetHighScoreClassic());
}

void GooglePlayerServiceMgr::PostScoreNormal(double a) {
    AddScoreToLeaderboard(GetStatics().leaderboardId, a);
}

void GooglePlayerServiceMgr::ShowLeaderboardsUI() {
    if (GameData::IsLoginedLB()) {
        if (LeaderboardScreens* screens = GetStatics().screens)
            screens->ShowLeaderboardView();
        else
            engine::Log::Warning("Leaderboard: no view to show it in");
    } else {
        // Only signs in; the view is not opened when that succeeds, so the player has to ask for
        // it again.
        SignIn01();
    }
    // Runs on both paths, because SignIn01 leaves the session flag alone.
    LeaveForTheService();
}

void GooglePlayerServiceMgr::LoadLeaderboard(int rowCount, ScoresDone onDone) {
    Statics& s = GetStatics();
    if (s.client == nullptr) {
        // Answers at once with a default result, so a caller waiting for rows is not left hanging.
        onDone(LeaderboardScores{});
        return;
    }
    s.client->LoadScores(s.leaderboardId, LeaderboardStart::TopScores, rowCount, std::move(onDone));
}

bool GooglePlayerServiceMgr::IsNetworkReachable() {
    // A client's own view of the network takes precedence over the device's.
    if (LeaderboardClient* client = GetStatics().client)
        return client->IsNetworkReachable();
    return NetworkReachability::IsReachable();
}

int GooglePlayerServiceMgr::RankClassic() {
    return GetStatics().rankClassic;
}

void GooglePlayerServiceMgr::SetRankClassic(int value) {
    Statics& s = GetStatics();
    // Stored before the screens are told, so a screen that reads RankClassic during the update
    // gets the new value.
    s.rankClassic = value;
    if (s.screens != nullptr)
        s.screens->UpdateRankClassicText(value);
}

int GooglePlayerServiceMgr::RankChallenge() {
    return GetStatics().rankChallenge;
}

void GooglePlayerServiceMgr::SetRankChallenge(int value) {
    Statics& s = GetStatics();
    s.rankChallenge = value;
    if (s.screens != nullptr)
        s.screens->UpdateRankChallengeText(value);
}

bool GooglePlayerServiceMgr::isSignIn() {
    return GetStatics().isSignIn;
}

std::string GooglePlayerServiceMgr::ConvertRankToText(int rank) {
    const char* suffix = "th";
    // 11, 12 and 13 keep "th" although they end in 1, 2 and 3: 12 gives "#12<sup>th</sup>", while
    // 21 goes by its last digit and gives "#21<sup>st</sup>".
    if (rank != 11 && rank != 12 && rank != 13) {
        switch (rank % 10) {
            case 1:
                suffix = "st";
                break;
            case 2:
                suffix = "nd";
                break;
            case 3:
                suffix = "rd";
                break;
            default:
                break;
        }
    }
    return "#" + std::to_string(rank) + "<sup>" + suffix + "</sup>";
}

}  // namespace blendrix
