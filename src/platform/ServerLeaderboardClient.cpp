/*
 * Keeps a best and a pending score per mode and moves the pending ones to the server one at a
 * time. ReportScore stores a score, Flush hands one to the worker, PostOnWorker sends it, and
 * OnPosted settles the answer on the main thread and calls Flush for the next. The kept scores,
 * the owner tag and the posting flag belong to the main thread; worker jobs get copies of what
 * they send. Answers queued for the main thread check the alive flag before they touch the client.
 */
#include "platform/ServerLeaderboardClient.h"

#include <algorithm>
#include <vector>

#include "engine/Log.h"
#include "framework/MainThreadDispatcher.h"
#include "platform/HttpClient.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/ServicesAccount.h"
#include "platform/ServicesJson.h"
#include "platform/TokenSeal.h"

namespace blendrix {

namespace {

HttpClient Client() {
    HttpClient::Limits limits;
    limits.maxBodyBytes = 256 * 1024;
    limits.maxRedirects = 0;  // a token is never sent on to another address
    return HttpClient(limits);
}

// Null when there is no dispatcher. Callers then answer at once with failure or leave the score
// pending, since a worker's answer would have no way back.
std::shared_ptr<DispatchQueue> MainQueue() {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::instance();
    return dispatcher != nullptr ? dispatcher->Queue() : nullptr;
}

std::string ErrorText(const HttpClient::Response& response) {
    return ServicesJson::ErrorMessage(response.body, response.error);
}

}  // namespace

ServerLeaderboardClient::ServerLeaderboardClient(ServicesAccount& a,
                                                 std::map<std::string, std::string> m,
                                                 PreferenceStore& s, RunSeconds r)
    : account(a), modes(std::move(m)), store(s), runSeconds(std::move(r)) {
    Load();
}

// The flag falls before any member is destroyed. The worker, declared last, is then joined first,
// so a job still using `this` ends while the other members exist. An answer still queued finds the
// flag gone and leaves the client alone.
ServerLeaderboardClient::~ServerLeaderboardClient() {
    *alive = false;
}

void ServerLeaderboardClient::Load() {
    std::vector<std::string> known;
    for (const auto& [leaderboard, mode] : modes)
        known.push_back(mode);
    if (!ServicesJson::ReadKept(store.GetString(PREFERENCE_KEY, "{}"), known, owner, kept)) {
        // Appended, not concatenated: GCC 12 misreads the inlined `+` (-Warray-bounds).
        std::string message = "Leaderboard: ";
        message.append(PREFERENCE_KEY).append(" is damaged; posted scores start afresh");
        engine::Log::Warning(message);
    }
}

void ServerLeaderboardClient::Save() {
    store.SetString(PREFERENCE_KEY, ServicesJson::WriteKept(owner, kept));
}

// Persist comes first so that the stored player and the owner tag move on together. An empty owner
// means no player was adopted yet: the kept scores are simply tagged with the current one and stay
// as they are.
void ServerLeaderboardClient::Adopt() {
    account.Persist();
    const ServicesAccount::Credentials credentials = account.Current();
    if (!credentials.Valid())
        return;
    const std::string tag = TokenSeal::Tag(credentials.playerId);
    if (tag == owner)
        return;
    const bool another = !owner.empty();
    if (another) {
        engine::Log::Info("Leaderboard: a new player on the services; its bests post afresh");
        for (auto& [mode, k] : kept) {
            // The new player has nothing on the board, so the best must count as unposted. With
            // best 500 and pending 0 this gives pending 500 and best 0, and Flush sends 500 again.
            k.pending = std::max(k.pending, k.best);
            k.best = 0;
        }
    }
    owner = tag;
    Save();
    if (another)
        Flush();
}

const std::string* ServerLeaderboardClient::ModeFor(const std::string& leaderboardId) const {
    auto it = modes.find(leaderboardId);
    if (it == modes.end()) {
        engine::Log::Warning("Leaderboard: the services know no board '" + leaderboardId + "'");
        return nullptr;
    }
    return &it->second;
}

void ServerLeaderboardClient::Activate() {
    engine::Log::Info("Leaderboard: scores on " + account.BaseUrl());
}

// With a player at hand `onDone` runs before this call returns; otherwise it runs later from the
// main queue, once the worker has tried to register.
void ServerLeaderboardClient::Authenticate(AuthenticateDone onDone) {
    Adopt();
    if (account.Current().Valid()) {
        if (onDone)
            onDone(true);
        Flush();
        return;
    }
    auto queue = MainQueue();
    if (!queue) {
        if (onDone)
            onDone(false);
        return;
    }
    worker.Post([this, queue, onDone, weak = std::weak_ptr<bool>(alive)] {
        const bool ok = account.EnsureRegistered(&worker.Cancelled());
        queue->Enqueue([this, onDone, weak, ok] {
            if (auto live = weak.lock(); live && *live) {
                Adopt();
                if (ok)
                    Flush();
            }
            // Outside the alive check: the caller gets its answer even when the client has been
            // destroyed meanwhile.
            if (onDone)
                onDone(ok);
        });
    });
}

void ServerLeaderboardClient::ReportScore(int64_t score, const std::string& leaderboardId) {
    Adopt();
    const std::string* mode = ModeFor(leaderboardId);
    if (mode == nullptr || score <= 0)
        return;
    Kept& k = kept[*mode];
    // With best 300 and pending 450, a score of 400 stops here, while 500 replaces the 450, which
    // is then never posted.
    if (score <= k.best || score <= k.pending)
        return;  // nothing new for the board
    k.pending = score;
    // The length is stored beside the score, so a post made much later still sends the length of
    // the run that earned it.
    k.seconds = runSeconds ? std::max(0.0, runSeconds()) : 0;
    // Saved before the post is tried, so the score is kept even if the game closes before the
    // answer arrives.
    Save();
    Flush();
}

// Takes the first mode in key order whose pending score exceeds its best. While a post is under
// way it does nothing, because OnPosted calls it again after a taken or refused score.
void ServerLeaderboardClient::Flush() {
    if (posting)
        return;
    auto queue = MainQueue();
    if (!queue)
        return;
    for (const auto& [mode, k] : kept) {
        if (k.pending <= k.best)
            continue;
        posting = true;
        // Score and seconds are copied: a better run may change the kept entry while this post is
        // on its way, and OnPosted needs to know which score was sent.
        worker.Post([this, queue, mode = mode, score = k.pending, seconds = k.seconds,
                     weak = std::weak_ptr<bool>(alive)] {
            const PostResult result = PostOnWorker(mode, score, seconds);
            queue->Enqueue([this, weak, mode, score, result] {
                if (auto live = weak.lock(); live && *live)
                    OnPosted(mode, score, result);
            });
        });
        return;  // one at a time; the answer posts the next
    }
}

void ServerLeaderboardClient::OnPosted(const std::string& mode, int64_t score,
                                       const PostResult& result) {
    // Must come before Adopt and Flush, which could not start another post while the flag is set.
    posting = false;
    Adopt();
    Kept& k = kept[mode];
    switch (result.outcome) {
        case PostOutcome::Taken:
            // The server may answer with a higher best than the one sent. If it says 900 after a
            // post of 500, a waiting 700 is no longer worth sending and Flush passes over it.
            k.best = std::max({k.best, result.best, score});
            break;
        case PostOutcome::Refused:
            break;  // logged on the worker; a better run posts again
        case PostOutcome::Failed:
            // Returns without the Flush below, so a server that is down is not asked again in an
            // endless loop.
            return;  // kept for the next report, load or sign-in
    }
    // A score reported during the post survives: after posting 500, a pending 700 stays and goes
    // next, while a pending 500 is cleared. A refused score is cleared the same way, with best
    // left unchanged.
    if (k.pending <= score)
        k.pending = 0;
    Save();
    Flush();
}

ServerLeaderboardClient::PostResult ServerLeaderboardClient::PostOnWorker(const std::string& mode,
                                                                          int64_t score,
                                                                          double seconds) {
    // A player the server forgot registers again once, within the same post.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The empty result carries the default outcome Failed, which keeps the score pending.
        if (!account.EnsureRegistered(&worker.Cancelled()))
            return {};
        const ServicesAccount::Credentials credentials = account.Current();
        HttpClient::Request request;
        request.method = "POST";
        request.url = account.BaseUrl() + "/v1/scores";
        request.headers = {"Content-Type: application/json",
                           ServicesAccount::AuthorizationHeader(credentials)};
        request.body = ServicesJson::Score(mode, score, seconds);
        const HttpClient::Response response = Client().Send(request, &worker.Cancelled());
        // Forgetting the player makes the second pass register a new one and send again. A second
        // 401 leaves the loop as Failed, so the score waits.
        if (response.status == 401) {
            account.Forget(credentials);
            continue;
        }
        if (response.outcome == HttpClient::Outcome::Ok)
            return {PostOutcome::Taken, ServicesJson::ReadBest(response.body)};
        // Only these two statuses drop the score, since sending the same body again would not
        // help; other errors count as Failed and keep it.
        if (response.status == 400 || response.status == 422) {
            engine::Log::Warning("Leaderboard: the services refused a score of " +
                                 std::to_string(score) + ": " + ErrorText(response));
            return {PostOutcome::Refused, 0};
        }
        if (response.outcome != HttpClient::Outcome::Cancelled)
            engine::Log::Info("Leaderboard: the score waits to be posted (" + ErrorText(response) +
                              ")");
        return {};
    }
    return {};
}

LeaderboardScores ServerLeaderboardClient::LoadOnWorker(const std::string& mode,
                                                        LeaderboardStart start, int rows) {
    LeaderboardScores scores;
    // Without a player the top rows still read; the player's own row needs one.
    account.EnsureRegistered(&worker.Cancelled());
    const ServicesAccount::Credentials credentials = account.Current();
    HttpClient::Request request;
    // The row count is held between 1 and MAX_ROWS: 0 asks for 1 row and 250 asks for 100.
    request.url = account.BaseUrl() + "/v1/leaderboards/" + mode +
                  "?period=all&limit=" + std::to_string(std::clamp(rows, 1, MAX_ROWS));
    if (start == LeaderboardStart::PlayerCentered && credentials.Valid())
        request.url += "&around=me";
    if (credentials.Valid())
        request.headers.push_back(ServicesAccount::AuthorizationHeader(credentials));
    const HttpClient::Response response = Client().Send(request, &worker.Cancelled());
    // Unlike a post, a load is not tried again. It comes back without scores, and the next call
    // that needs a player registers one.
    if (response.status == 401)
        account.Forget(credentials);
    if (response.outcome != HttpClient::Outcome::Ok) {
        if (response.outcome != HttpClient::Outcome::Cancelled)
            engine::Log::Info("Leaderboard: no scores from the services (" + ErrorText(response) +
                              ")");
        return scores;
    }
    std::size_t leftOut = 0;
    if (!ServicesJson::ReadBoard(response.body, OWN_ROW_ID, MAX_ROWS, scores, leftOut)) {
        engine::Log::Warning("Leaderboard: the services answered a board oddly");
        // A fresh value, so that rows read before the fault do not reach the caller.
        return LeaderboardScores{};
    }
    if (leftOut > 0)
        engine::Log::Warning("Leaderboard: left out " + std::to_string(leftOut) +
                             " rows the services sent oddly");
    scores.ok = true;
    return scores;
}

void ServerLeaderboardClient::LoadScores(const std::string& leaderboardId, LeaderboardStart start,
                                         int rowCount, ScoresDone onDone) {
    Adopt();
    const std::string* mode = ModeFor(leaderboardId);
    auto queue = MainQueue();
    if (mode == nullptr || !queue) {
        if (onDone)
            onDone(LeaderboardScores{});
        return;
    }
    Flush();  // the worker keeps order: a waiting best is on the board before it is read
    worker.Post(
        [this, queue, mode = *mode, start, rowCount, onDone, weak = std::weak_ptr<bool>(alive)] {
            LeaderboardScores scores = LoadOnWorker(mode, start, rowCount);
            // As in Authenticate, only Adopt depends on the client being alive; `onDone` gets the
            // scores either way.
            queue->Enqueue([this, weak, onDone, scores = std::move(scores)] {
                if (auto live = weak.lock(); live && *live)
                    Adopt();
                if (onDone)
                    onDone(scores);
            });
        });
}

bool ServerLeaderboardClient::IsNetworkReachable() {
    return NetworkReachability::IsReachable();
}

}  // namespace blendrix
