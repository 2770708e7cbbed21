#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/LeaderboardClient.h"
#include "platform/SerialWorker.h"
#include "platform/ServicesJson.h"

namespace blendrix {

class PreferenceStore;
class ServicesAccount;

// The leaderboard on the game services (blendrix-server): signing in is having a player
// (registered on first need), a report posts the score when it beats the best already
// posted, with the run's length, and loads read the server's board. Network calls run on
// a worker in order; their answers come back through MainThreadDispatcher. A post that
// cannot be made (offline, server down) stays in the preferences ("servicesScores") and
// goes with the next report, load or sign-in; one the server refuses as impossible is
// logged and dropped. Rows of other players carry no id: the player's own rows say "me".
// Every entry runs on the main thread and first stores what the account learnt meanwhile.
class ServerLeaderboardClient final : public LeaderboardClient {
public:
    static constexpr const char* PREFERENCE_KEY = "servicesScores";
    static constexpr const char* OWN_ROW_ID = "me";
    static constexpr int MAX_ROWS = 100;

    using RunSeconds = std::function<double()>;

    // `modes` maps a leaderboard id to the server's mode ("classic"); `runSeconds` tells
    // how long the current run has lasted, asked on the main thread at each report.
    ServerLeaderboardClient(ServicesAccount& account, std::map<std::string, std::string> modes,
                            PreferenceStore& store, RunSeconds runSeconds);
    ~ServerLeaderboardClient() override;

    void Activate() override;
    void Authenticate(AuthenticateDone onDone) override;
    void ReportScore(int64_t score, const std::string& leaderboardId) override;
    void LoadScores(const std::string& leaderboardId, LeaderboardStart start, int rowCount,
                    ScoresDone onDone) override;
    bool IsNetworkReachable() override;
    // Its board shows in the game's own window.
    bool LeavesApp() const override { return false; }

private:
    using Kept = ServicesJson::KeptScore;
    enum class PostOutcome { Taken, Refused, Failed };
    struct PostResult {
        PostOutcome outcome = PostOutcome::Failed;
        int64_t best = 0;
    };

    void Load();
    void Save();
    // The bests kept belong to one player: when the account is another one (the server
    // forgot the old one), they start afresh.
    void Adopt();
    void Flush();
    void OnPosted(const std::string& mode, int64_t score, const PostResult& result);
    PostResult PostOnWorker(const std::string& mode, int64_t score, double seconds);
    LeaderboardScores LoadOnWorker(const std::string& mode, LeaderboardStart start, int rows);
    const std::string* ModeFor(const std::string& leaderboardId) const;

    ServicesAccount& account;
    const std::map<std::string, std::string> modes;
    PreferenceStore& store;
    RunSeconds runSeconds;
    std::map<std::string, Kept> kept;  // main thread
    std::string owner;                 // a one-way tag of the player the bests belong to
    bool posting = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    SerialWorker worker;  // last: it stops first
};

}  // namespace blendrix
