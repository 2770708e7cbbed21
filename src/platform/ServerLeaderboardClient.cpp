#include "platform/ServerLeaderboardClient.h"

#include <openssl/sha.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "framework/MainThreadDispatcher.h"
#include "platform/HttpClient.h"
#include "platform/NetworkReachability.h"
#include "platform/PreferenceStore.h"
#include "platform/ServicesAccount.h"

namespace blendrix {

namespace {

using nlohmann::json;

HttpClient Client() {
    HttpClient::Limits limits;
    limits.maxBodyBytes = 256 * 1024;
    limits.maxRedirects = 0;  // a token is never sent on to another address
    return HttpClient(limits);
}

std::shared_ptr<DispatchQueue> MainQueue() {
    MainThreadDispatcher* dispatcher = MainThreadDispatcher::instance();
    return dispatcher != nullptr ? dispatcher->Queue() : nullptr;
}

std::string ErrorText(const HttpClient::Response& response) {
    const json answer = json::parse(response.body, nullptr, false);
    if (answer.is_object() && answer.contains("message") && answer["message"].is_string())
        return answer["message"].get<std::string>();
    return response.error;
}

// One row of the server's answer; false (and the row left out) when it is not one.
bool ReadRow(const json& row, LeaderboardEntry& out) {
    if (!row.is_object())
        return false;
    const auto rank = row.find("rank"), score = row.find("score"), name = row.find("name");
    if (rank == row.end() || !rank->is_number_integer() || rank->get<int64_t>() < 1 ||
        score == row.end() || !score->is_number_integer() || name == row.end() ||
        !name->is_string())
        return false;
    out.rank = rank->get<int64_t>();
    out.score = score->get<int64_t>();
    out.playerName = name->get<std::string>().substr(0, 256);
    const auto me = row.find("me");
    out.playerId = me != row.end() && me->is_boolean() && me->get<bool>()
                       ? ServerLeaderboardClient::OWN_ROW_ID
                       : "";
    return true;
}

std::string PlayerTag(const std::string& playerId) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(playerId.data()), playerId.size(), digest);
    static constexpr char digits[] = "0123456789abcdef";
    std::string tag;
    for (int i = 0; i < 8; ++i) {
        tag += digits[digest[i] >> 4];
        tag += digits[digest[i] & 15];
    }
    return tag;
}

}  // namespace

ServerLeaderboardClient::ServerLeaderboardClient(ServicesAccount& a,
                                                 std::map<std::string, std::string> m,
                                                 PreferenceStore& s, RunSeconds r)
    : account(a), modes(std::move(m)), store(s), runSeconds(std::move(r)) {
    Load();
}

ServerLeaderboardClient::~ServerLeaderboardClient() {
    *alive = false;
}

void ServerLeaderboardClient::Load() {
    const json doc = json::parse(store.GetString(PREFERENCE_KEY, "{}"), nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Warning(std::string("Leaderboard: ") + PREFERENCE_KEY +
                             " is damaged; posted scores start afresh");
        return;
    }
    if (auto player = doc.find("player"); player != doc.end() && player->is_string())
        owner = player->get<std::string>();
    for (const auto& [leaderboard, mode] : modes) {
        auto it = doc.find(mode);
        if (it == doc.end() || !it->is_object())
            continue;
        const auto number = [&](const char* key) -> int64_t {
            auto v = it->find(key);
            return v != it->end() && v->is_number_integer() ? std::max<int64_t>(0, *v) : 0;
        };
        Kept k;
        k.best = number("best");
        k.pending = number("pending");
        auto seconds = it->find("seconds");
        if (seconds != it->end() && seconds->is_number() && std::isfinite(seconds->get<double>()))
            k.seconds = std::max(0.0, seconds->get<double>());
        kept[mode] = k;
    }
}

void ServerLeaderboardClient::Save() {
    json doc = json::object();
    if (!owner.empty())
        doc["player"] = owner;
    for (const auto& [mode, k] : kept)
        doc[mode] = {{"best", k.best}, {"pending", k.pending}, {"seconds", k.seconds}};
    store.SetString(PREFERENCE_KEY, doc.dump());
}

void ServerLeaderboardClient::Adopt() {
    account.Persist();
    const ServicesAccount::Credentials credentials = account.Current();
    if (!credentials.Valid())
        return;
    const std::string tag = PlayerTag(credentials.playerId);
    if (tag == owner)
        return;
    const bool another = !owner.empty();
    if (another) {
        engine::Log::Info("Leaderboard: a new player on the services; its bests post afresh");
        for (auto& [mode, k] : kept) {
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
    if (score <= k.best || score <= k.pending)
        return;  // nothing new for the board
    k.pending = score;
    k.seconds = runSeconds ? std::max(0.0, runSeconds()) : 0;
    Save();
    Flush();
}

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
    posting = false;
    Adopt();
    Kept& k = kept[mode];
    switch (result.outcome) {
        case PostOutcome::Taken:
            k.best = std::max({k.best, result.best, score});
            break;
        case PostOutcome::Refused:
            break;  // logged on the worker; a better run posts again
        case PostOutcome::Failed:
            return;  // kept for the next report, load or sign-in
    }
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
        if (!account.EnsureRegistered(&worker.Cancelled()))
            return {};
        const ServicesAccount::Credentials credentials = account.Current();
        HttpClient::Request request;
        request.method = "POST";
        request.url = account.BaseUrl() + "/v1/scores";
        request.headers = {"Content-Type: application/json",
                           ServicesAccount::AuthorizationHeader(credentials)};
        request.body = json{{"mode", mode}, {"score", score}, {"seconds", seconds}}.dump();
        const HttpClient::Response response = Client().Send(request, &worker.Cancelled());
        if (response.status == 401) {
            account.Forget(credentials);
            continue;
        }
        if (response.outcome == HttpClient::Outcome::Ok) {
            const json answer = json::parse(response.body, nullptr, false);
            PostResult result{PostOutcome::Taken, 0};
            if (answer.is_object() && answer.contains("all") && answer["all"].is_object() &&
                answer["all"].contains("best") && answer["all"]["best"].is_number_integer())
                result.best = answer["all"]["best"].get<int64_t>();
            return result;
        }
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
    request.url = account.BaseUrl() + "/v1/leaderboards/" + mode +
                  "?period=all&limit=" + std::to_string(std::clamp(rows, 1, MAX_ROWS));
    if (start == LeaderboardStart::PlayerCentered && credentials.Valid())
        request.url += "&around=me";
    if (credentials.Valid())
        request.headers.push_back(ServicesAccount::AuthorizationHeader(credentials));
    const HttpClient::Response response = Client().Send(request, &worker.Cancelled());
    if (response.status == 401)
        account.Forget(credentials);
    if (response.outcome != HttpClient::Outcome::Ok) {
        if (response.outcome != HttpClient::Outcome::Cancelled)
            engine::Log::Info("Leaderboard: no scores from the services (" + ErrorText(response) +
                              ")");
        return scores;
    }
    const json answer = json::parse(response.body, nullptr, false);
    if (!answer.is_object() || !answer.contains("rows") || !answer["rows"].is_array()) {
        engine::Log::Warning("Leaderboard: the services answered a board oddly");
        return scores;
    }
    std::size_t bad = 0;
    for (const json& row : answer["rows"]) {
        LeaderboardEntry entry;
        if (ReadRow(row, entry))
            scores.entries.push_back(std::move(entry));
        else
            ++bad;
        if (scores.entries.size() >= static_cast<std::size_t>(MAX_ROWS))
            break;
    }
    if (bad > 0)
        engine::Log::Warning("Leaderboard: left out " + std::to_string(bad) +
                             " rows the services sent oddly");
    LeaderboardEntry me;
    if (answer.contains("me") && ReadRow(answer["me"], me)) {
        me.playerId = OWN_ROW_ID;
        scores.player = me;
    }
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
