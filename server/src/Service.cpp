/*
 * Serves the game's HTTP API over a Redis store. Routes binds paths to methods that return a
 * Reply, which is then written out as status, headers and JSON; a handler answers at the first
 * check that fails, and a failing store becomes a 503. The players, boards, values, inbox and
 * limiter all work through one connection pool. Bind has to succeed before Run, which blocks until
 * Stop is called and then ends the folding thread. Thread-local variables carry the request's
 * start time and player tag to the log line.
 */
#include "Service.h"

#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "BoundedTaskQueue.h"
#include "EventInbox.h"
#include "Leaderboards.h"
#include "Players.h"
#include "RateLimiter.h"
#include "Redis.h"
#include "RemoteValues.h"
#include "Secrets.h"
#include "Text.h"
#include "board/ScoreBound.h"

namespace blendrix::server {

using nlohmann::json;

// The defaults describe a plain success. An empty etag or a retryAfter of 0 means that the header
// is left out.
struct Service::Reply {
    int status = 200;
    json body = json::object();
    std::string etag;
    int64_t retryAfter = 0;
};

namespace {

constexpr std::size_t PLAYER_BODY_BYTES = 4 * 1024;
constexpr std::size_t SCORE_BODY_BYTES = 4 * 1024;
constexpr std::size_t EVENTS_BODY_BYTES = 256 * 1024;
constexpr int DEFAULT_ROWS = 10;

// What the request log line adds: when the request began, and whose it was.
thread_local std::chrono::steady_clock::time_point requestStart;
// Tells Log whether requestStart belongs to the current request. Without it, a request that never
// reached the pre-routing handler would be timed from an earlier one on the same thread.
thread_local bool requestTimed = false;
thread_local std::string requestPlayer;

int64_t Now() {
    return static_cast<int64_t>(std::time(nullptr));
}

Service::Reply Error(int status, const std::string& code, const std::string& message) {
    Service::Reply r;
    r.status = status;
    r.body = {{"error", code}, {"message", message}};
    return r;
}

// The detailed reason goes to stderr only; the client gets a general text.
Service::Reply Unavailable(const std::string& why) {
    std::fprintf(stderr, "store: %s\n", why.c_str());
    return Error(503, "unavailable", "the service's store cannot be reached; try again later");
}

// Names errors that come without a body of their own. An unlisted 502 reads as "internal" and an
// unlisted 416 as "error".
const char* CodeFor(int status) {
    switch (status) {
        case 400:
            return "bad_request";
        case 401:
            return "unauthorized";
        case 403:
            return "forbidden";
        case 404:
            return "not_found";
        case 405:
            return "method_not_allowed";
        case 413:
            return "too_large";
        case 415:
            return "unsupported_media_type";
        case 429:
            return "rate_limited";
        case 503:
            return "unavailable";
        default:
            return status >= 500 ? "internal" : "error";
    }
}

// The body as a JSON object: the route's size cap, the media type, the depth limit.
bool ReadObject(const httplib::Request& req, std::size_t cap, json& out, Service::Reply& refusal) {
    // The checks run from cheap to costly, so an oversized or deeply nested body is refused before
    // the parser builds anything from it. On false, `refusal` holds the answer to send.
    if (req.body.size() > cap) {
        refusal =
            Error(413, "too_large",
                  "the body is larger than this request takes (" + std::to_string(cap) + " bytes)");
        return false;
    }
    const std::string type = req.get_header_value("Content-Type");
    // Only the beginning is compared, so "application/json; charset=utf-8" passes too.
    if (type.rfind("application/json", 0) != 0) {
        refusal = Error(415, "unsupported_media_type", "the body must be application/json");
        return false;
    }
    if (!Text::DepthWithin(req.body, Text::MAX_JSON_DEPTH)) {
        refusal =
            Error(400, "too_deep",
                  "the body nests deeper than " + std::to_string(Text::MAX_JSON_DEPTH) + " levels");
        return false;
    }
    out = Text::ParseJson(req.body);
    // A failed parse shows up as a discarded value, so no exception has to be caught here.
    if (out.is_discarded() || !out.is_object()) {
        refusal = Error(400, "malformed", "the body is not a JSON object");
        return false;
    }
    return true;
}

// The row's player id is not sent; the reader only learns which row is their own. An anonymous
// reader has an empty playerId, which matches no row.
json RowJson(const Leaderboards::Row& row, const std::string& playerId) {
    return {{"rank", row.rank},
            {"name", row.name},
            {"score", row.score},
            {"me", !playerId.empty() && row.playerId == playerId}};
}

json StandingJson(const Leaderboards::Standing& s) {
    return {{"improved", s.improved}, {"best", s.best}, {"rank", s.rank}, {"order", s.order}};
}

// What a request's path looks like in the log: no control characters (a decoded %0A
// would start a line of its own), at most 200 bytes.
std::string Printable(const std::string& text) {
    std::string out = text.substr(0, 200);
    for (char& c : out) {
        // The cast matters where char is signed: bytes of UTF-8 text from 0x80 up would be
        // negative, count as below 0x20 and turn into question marks.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    }
    return out;
}

// Writes one compact line. Bytes that are not UTF-8 become the replacement character, where the
// default handler would throw while an answer is being written.
std::string Dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

Service::Service(ServiceSettings s) : settings(std::move(s)) {
    // The pool comes first because the objects below are built on it, and the players come before
    // the boards for the same reason. It keeps one idle connection per worker and at least four:
    // 16 workers give 16, 2 give 4.
    redis = std::make_unique<RedisPool>(settings.redis,
                                        static_cast<std::size_t>(std::max(4, settings.workers)));
    players = std::make_unique<Players>(*redis);
    boards = std::make_unique<Leaderboards>(*redis, *players);
    values = std::make_unique<RemoteValues>(*redis);
    inbox = std::make_unique<EventInbox>(*redis, settings.events);
    limiter = std::make_unique<RateLimiter>(*redis);
    // The TLS server loads both files in its constructor. A bad file throws nothing here; it shows
    // up in is_valid, which Bind asks.
    if (!settings.certFile.empty() && !settings.keyFile.empty())
        http = std::make_unique<httplib::SSLServer>(settings.certFile.c_str(),
                                                    settings.keyFile.c_str());
    else
        http = std::make_unique<httplib::Server>();
    const int workers = settings.workers;
    const int queued = settings.queued;
    // The library calls this factory when it starts listening and then owns the queue it returns.
    // The numbers are captured by value, so the lambda needs nothing from this object.
    http->new_task_queue = [workers, queued] { return new BoundedTaskQueue(workers, queued); };
    http->set_payload_max_length(settings.maxBodyBytes);
    // Small answers go at once instead of waiting for the peer's delayed acknowledgement.
    http->set_tcp_nodelay(true);
    // A keep-alive connection that ends races with the request its client is sending: let one
    // serve many before it ends (an idle one still ends after keepAliveSeconds).
    http->set_keep_alive_max_count(10000);
    http->set_keep_alive_timeout(settings.keepAliveSeconds);
    http->set_read_timeout(settings.ioTimeoutSeconds, 0);
    http->set_write_timeout(settings.ioTimeoutSeconds, 0);
    Routes();
}

// Stops the server before ending the folder. The join is required: destroying a std::thread that
// is still joinable terminates the process.
Service::~Service() {
    Stop();
    stopFolding = true;
    if (folder.joinable())
        folder.join();
}

bool Service::Bind(std::string& error) {
    // Checked before the port is taken, so a bad certificate is reported as such and not as a
    // listening problem.
    if (!http->is_valid()) {
        error = "cannot use the certificate " + settings.certFile + " and key " + settings.keyFile;
        return false;
    }
    // Port 0 lets the system choose. The chosen number is kept in `port`, which Origin reports; a
    // result that is not positive means the bind failed.
    if (settings.port == 0) {
        port = http->bind_to_any_port(settings.host);
        if (port > 0)
            return true;
    } else if (http->bind_to_port(settings.host, settings.port)) {
        port = settings.port;
        return true;
    }
    error = "cannot listen on " + settings.host + ":" + std::to_string(settings.port);
    return false;
}

// Gives the real port only after Bind, since the configured one may be 0.
std::string Service::Origin() const {
    const bool tls = !settings.certFile.empty() && !settings.keyFile.empty();
    return std::string(tls ? "https://" : "http://") + settings.host + ":" + std::to_string(port);
}

// Blocks its caller in listen_after_bind until the server stops. The folder runs on a thread of
// its own meanwhile, so folding takes no worker from requests.
void Service::Run() {
    if (settings.foldEvents) {
        // Host name and process id together keep consumers apart, also for two servers on one
        // machine: "web1:4211" and "web1:4212".
        const std::string consumer = [] {
            char host[256] = {};
            // The array starts zeroed and its last byte is kept out of reach, so the name stays
            // terminated even when it is cut.
            gethostname(host, sizeof host - 1);
            return std::string(host) + ":" + std::to_string(getpid());
        }();
        folder = std::thread([this, consumer] { inbox->RunFolder(stopFolding, consumer); });
    }
    http->listen_after_bind();
    // The flag has to be set before the join, because it is what tells the folder to return.
    stopFolding = true;
    if (folder.joinable())
        folder.join();
}

// Makes listen_after_bind return in the thread that is inside Run; Run then ends the folder
// itself.
void Service::Stop() {
    if (http)
        http->stop();
}

void Service::Routes() {
    // Wraps a member function that takes a request and returns a Reply into the handler the
    // library expects, so status, headers and body are written in one place.
    const auto route = [this](auto method) {
        return [this, method](const httplib::Request& req, httplib::Response& res) {
            Reply reply = (this->*method)(req);
            res.status = reply.status;
            if (!reply.etag.empty())
                res.set_header("ETag", reply.etag);
            if (reply.retryAfter > 0)
                res.set_header("Retry-After", std::to_string(reply.retryAfter));
            // A 304 answer has no body by the rules of HTTP; the client goes on using its stored
            // copy.
            if (reply.status != 304)
                res.set_content(Dump(reply.body) + "\n", "application/json");
        };
    };
    // Worker threads serve many requests, so the thread-local values are set afresh before
    // routing. Unhandled lets the routing go on.
    http->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        requestStart = std::chrono::steady_clock::now();
        requestTimed = true;
        requestPlayer.clear();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    // Health takes no request, so it does not fit `route` and writes its own answer.
    http->Get("/v1/health", [this](const httplib::Request&, httplib::Response& res) {
        const Reply reply = Health();
        res.status = reply.status;
        res.set_content(Dump(reply.body) + "\n", "application/json");
    });
    http->Post("/v1/players", route(&Service::Register));
    http->Post("/v1/scores", route(&Service::PostScore));
    // The pattern captures exactly one path segment, which ReadBoard finds in matches[1].
    http->Get(R"(/v1/leaderboards/([^/]+))", route(&Service::ReadBoard));
    http->Get("/v1/config", route(&Service::Config));
    http->Post("/v1/events", route(&Service::PostEvents));
    http->Get("/v1/stats/daily", route(&Service::DailyStats));
    // Whatever else answers with a JSON error of its status.
    http->set_error_handler([](const httplib::Request&, httplib::Response& res) {
        // The library calls this for every status from 400 up, including the ones handlers chose
        // themselves. Their JSON is already in the body and must not be overwritten.
        if (!res.body.empty())
            return;
        const std::string message = res.status == 404   ? "no such resource"
                                    : res.status == 413 ? "the body is too large"
                                    : res.status == 405 ? "this method is not served here"
                                                        : "the request could not be served";
        res.set_content(Dump({{"error", CodeFor(res.status)}, {"message", message}}) + "\n",
                        "application/json");
    });
    http->set_exception_handler([](const httplib::Request&, httplib::Response& res,
                                   std::exception_ptr ep) {
        std::string what = "unknown";
        // An exception_ptr can only be examined by throwing it again. Something not derived from
        // std::exception leaves the text at "unknown".
        try {
            std::rethrow_exception(ep);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        std::fprintf(stderr, "request failed: %s\n", what.c_str());
        res.status = 500;
        res.set_content(
            Dump({{"error", "internal"}, {"message", "the request could not be served"}}) + "\n",
            "application/json");
    });
    http->set_logger(
        [this](const httplib::Request& req, const httplib::Response& res) { Log(req, res); });
}

// Runs on the thread that served the request, which is why it can read the thread-local values.
// Several threads may log at once: gmtime_r writes into a local buffer, and a single fprintf keeps
// each line in one piece. The sizes read as request bytes, ">", answer bytes.
void Service::Log(const httplib::Request& req, const httplib::Response& res) {
    char when[32];
    const std::time_t t = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&t, &utc);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    double ms = 0;
    if (requestTimed)
        ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                       requestStart)
                 .count();
    // The path only: a query string holds nothing the log needs.
    std::fprintf(stderr, "%s %s %s %s %d %zu>%zu %.1fms%s%s\n", when, req.remote_addr.c_str(),
                 Printable(req.method).c_str(), Printable(req.path).c_str(), res.status,
                 req.body.size(), res.body.size(),
                 ms, requestPlayer.empty() ? "" : " player=", requestPlayer.c_str());
    // Forgets this request, so a later one logged without the pre-routing step shows neither its
    // time nor its player.
    requestTimed = false;
    requestPlayer.clear();
}

// Authenticates the caller, then takes one request from that player's allowance. Scores and events
// both come through here and share the allowance: with 60/60, 40 scores leave room for 20 events
// in the window. Its callers run it before reading the body, so a malformed request counts as
// well. On false, `refusal` holds the answer.
bool Service::Admit(const httplib::Request& req, std::string& playerId, Reply& refusal) {
    std::string error;
    switch (players->Authenticate(req.get_header_value("Authorization"), playerId, error)) {
        case Players::Outcome::Ok:
            break;
        case Players::Outcome::Refused:
            refusal = Error(401, "unauthorized", "a valid player token is needed");
            return false;
        case Players::Outcome::Unavailable:
            refusal = Unavailable(error);
            return false;
    }
    // Set before the limiter is asked, so requests turned away for their rate are logged with
    // their player too.
    requestPlayer = Secrets::LogTag(playerId);
    int64_t retryAfter = 0;
    // The "p:" prefix keeps player counters apart from the "a:" counters Register uses for
    // addresses.
    switch (limiter->Take("p:" + playerId, settings.playerWrites, Now(), retryAfter, error)) {
        case RateLimiter::Verdict::Allowed:
            return true;
        case RateLimiter::Verdict::Limited:
            refusal = Error(429, "rate_limited",
                            "too many requests from this player; try again in " +
                                std::to_string(retryAfter) + " s");
            refusal.retryAfter = retryAfter;
            return false;
        case RateLimiter::Verdict::Unavailable:
            refusal = Unavailable(error);
            return false;
    }
    return false;
}

// The PING makes the store part of the verdict: a server that runs but cannot reach Redis, or is
// refused by it, answers 503 with "ok" false.
Service::Reply Service::Health() {
    RedisValue pong;
    std::string error;
    const bool ok = redis->Run({"PING"}, pong, error) && !pong.IsError();
    Reply r;
    r.status = ok ? 200 : 503;
    r.body = {{"ok", ok}};
    return r;
}

// Checks the name before asking the limiter, so a request refused for its name uses up no
// registration.
Service::Reply Service::Register(const httplib::Request& req) {
    json body;
    Reply refusal;
    if (!ReadObject(req, PLAYER_BODY_BYTES, body, refusal))
        return refusal;
    std::string name;
    if (body.contains("name")) {
        if (!body["name"].is_string())
            return Error(400, "bad_name", "\"name\" is text");
        const auto cleaned = Text::CleanName(body["name"].get<std::string>());
        if (!cleaned)
            return Error(400, "bad_name", "\"name\" is not UTF-8 text");
        name = *cleaned;
    }
    // Covers both a request without a name and a name of which cleaning left nothing.
    if (name.empty())
        name = "Player";
    std::string error;
    int64_t retryAfter = 0;
    // There is no player yet to count by, so registrations are counted by the client's address.
    switch (
        limiter->Take("a:" + req.remote_addr, settings.registrations, Now(), retryAfter, error)) {
        case RateLimiter::Verdict::Allowed:
            break;
        case RateLimiter::Verdict::Limited: {
            Reply r = Error(429, "rate_limited",
                            "too many registrations from this address; try again in " +
                                std::to_string(retryAfter) + " s");
            r.retryAfter = retryAfter;
            return r;
        }
        case RateLimiter::Verdict::Unavailable:
            return Unavailable(error);
    }
    std::string id, token;
    // Every outcome but Ok is answered as a store failure, since a registration presents no
    // credentials that could be refused.
    if (players->Register(name, id, token, error) != Players::Outcome::Ok)
        return Unavailable(error);
    requestPlayer = Secrets::LogTag(id);
    Reply r;
    r.status = 201;
    r.body = {{"player", id}, {"token", token}, {"name", name}};
    return r;
}

// Goes from the caller to the body, its fields and then the plausibility of the score; only a run
// that passes all of it reaches the boards. Missing or mistyped fields answer 400, well-formed
// values that cannot be accepted 422.
Service::Reply Service::PostScore(const httplib::Request& req) {
    std::string playerId;
    Reply refusal;
    if (!Admit(req, playerId, refusal))
        return refusal;
    json body;
    if (!ReadObject(req, SCORE_BODY_BYTES, body, refusal))
        return refusal;
    const auto mode = body.find("mode");
    const auto score = body.find("score");
    const auto seconds = body.find("seconds");
    // The test against end() has to come first, because the iterator may not be read when the
    // field is missing.
    if (mode == body.end() || !mode->is_string() || !Leaderboards::IsMode(mode->get<std::string>()))
        return Error(400, "bad_mode", "\"mode\" is \"classic\" or \"challenge\"");
    // A number written with a fraction is refused even if it is whole: 100 passes, 100.0 does not.
    if (score == body.end() || !score->is_number_integer())
        return Error(400, "bad_score", "\"score\" is a whole number");
    if (seconds == body.end() || !seconds->is_number())
        return Error(400, "bad_seconds", "\"seconds\" is the run's length in seconds");
    const double runSeconds = seconds->get<double>();
    // The length is limited before MaxScore gets it, so the bound is computed only for a finite
    // run within the range.
    if (!std::isfinite(runSeconds) || runSeconds < 0 || runSeconds > ScoreBound::MAX_RUN_SECONDS)
        return Error(422, "bad_seconds",
                     "\"seconds\" is from 0 to " +
                         std::to_string(static_cast<int64_t>(ScoreBound::MAX_RUN_SECONDS)));
    // JSON integers can exceed int64_t, and converting one would turn it negative. They are held
    // at INT64_MAX instead: 18446744073709551615 becomes 9223372036854775807 and is then judged by
    // the bound below like any other high score.
    const int64_t points = score->is_number_unsigned() && score->get<uint64_t>() > INT64_MAX
                               ? INT64_MAX
                               : score->get<int64_t>();
    if (points <= 0)
        return Error(422, "bad_score", "only scores above 0 are kept");
    const int64_t bound = ScoreBound::MaxScore(runSeconds);
    if (points > bound) {
        char text[160];
        std::snprintf(text, sizeof text, "a run of %.0f s cannot reach %lld points (at most %lld)",
                      runSeconds, static_cast<long long>(points), static_cast<long long>(bound));
        return Error(422, "impossible_score", text);
    }
    Leaderboards::Standing all, week;
    std::string error;
    const std::string modeName = mode->get<std::string>();
    // One submission fills two standings, all-time and weekly, and both go back to the client.
    if (!boards->Submit(modeName, playerId, points, Now(), all, week, error))
        return Unavailable(error);
    Reply r;
    r.body = {{"mode", modeName}, {"all", StandingJson(all)}, {"week", StandingJson(week)}};
    return r;
}

Service::Reply Service::ReadBoard(const httplib::Request& req) {
    const std::string mode = req.matches[1];
    // The mode is part of the path, so an unknown one is a missing resource (404) and not a bad
    // parameter (400).
    if (!Leaderboards::IsMode(mode))
        return Error(404, "unknown_mode", "the modes are \"classic\" and \"challenge\"");
    const auto period = Leaderboards::ParsePeriod(req.get_param_value("period"));
    if (!period)
        return Error(400, "bad_period", "\"period\" is \"all\" or \"week\"");
    int limit = DEFAULT_ROWS;
    if (req.has_param("limit")) {
        const std::string text = req.get_param_value("limit");
        char* end = nullptr;
        const long v = std::strtol(text.c_str(), &end, 10);
        // The whole text must be a number: "10x" stops at the x and is refused. Empty text needs
        // its own test, because strtol then ends right at the terminator. A number too large for
        // long comes back as LONG_MAX and fails the upper limit.
        if (text.empty() || *end != '\0' || v < 1 || v > Leaderboards::MAX_ROWS)
            return Error(400, "bad_limit",
                         "\"limit\" is from 1 to " + std::to_string(Leaderboards::MAX_ROWS));
        limit = static_cast<int>(v);
    }
    const std::string around = req.get_param_value("around");
    if (!around.empty() && around != "me")
        return Error(400, "bad_around", "\"around\" is \"me\"");
    // A token is optional here, but one that is given must be right.
    std::string playerId;
    // With around=me the reader has to be known, so authentication runs even when no header came.
    // Otherwise an anonymous read leaves playerId empty.
    if (req.has_header("Authorization") || around == "me") {
        std::string error;
        switch (players->Authenticate(req.get_header_value("Authorization"), playerId, error)) {
            case Players::Outcome::Ok:
                requestPlayer = Secrets::LogTag(playerId);
                break;
            case Players::Outcome::Refused:
                return Error(401, "unauthorized", "a valid player token is needed");
            case Players::Outcome::Unavailable:
                return Unavailable(error);
        }
    }
    Leaderboards::Page page;
    std::string error;
    if (!boards->Read(mode, *period, limit, playerId, around == "me", Now(), page, error))
        return Unavailable(error);
    json rows = json::array();
    for (const Leaderboards::Row& row : page.rows)
        rows.push_back(RowJson(row, playerId));
    Reply r;
    // "me" is null when the page has no row for the reader, so the field is present in each
    // answer.
    r.body = {{"mode", mode},
              {"period", *period == Period::All ? "all" : "week"},
              {"total", page.total},
              {"rows", rows},
              {"me", page.me ? RowJson(*page.me, playerId) : json(nullptr)}};
    // Only the weekly board has a first day to report.
    if (*period == Period::Week)
        r.body["week_start"] = Text::Day(Text::WeekStart(Text::WeekIndex(Now())));
    return r;
}

Service::Reply Service::Config(const httplib::Request& req) {
    std::string body, etag, error;
    std::vector<std::string> skipped;
    if (!values->Document(body, etag, skipped, error))
        return Unavailable(error);
    // Values that do not fit are logged and left out; the rest of the document is still served.
    for (const std::string& key : skipped)
        std::fprintf(stderr, "config: the stored value of '%s' is not served: it does not fit\n",
                     key.c_str());
    Reply r;
    r.etag = etag;
    // The client already holds this version, so it gets the tag again and no body. The document is
    // built from the store before this comparison, so a match saves the transfer and not the
    // reading.
    if (req.get_header_value("If-None-Match") == etag) {
        r.status = 304;
        return r;
    }
    // A Reply carries JSON, so the text is parsed back and written again by the route wrapper. The
    // tag remains the one computed from Document's own text.
    r.body = json::parse(body, nullptr, false);
    return r;
}

// Checks the whole batch before handing it to the inbox, so one bad line refuses all of them and
// nothing is stored in part.
Service::Reply Service::PostEvents(const httplib::Request& req) {
    std::string playerId;
    Reply refusal;
    if (!Admit(req, playerId, refusal))
        return refusal;
    json body;
    if (!ReadObject(req, EVENTS_BODY_BYTES, body, refusal))
        return refusal;
    const auto batch = body.find("batch");
    const auto lines = body.find("lines");
    // The id has to be lower-case hex; upper-case digits are refused, so one batch cannot appear
    // under two spellings.
    if (batch == body.end() || !batch->is_string() ||
        !Secrets::IsLowerHex(batch->get<std::string>(), 32))
        return Error(400, "bad_batch", "\"batch\" is the batch's id, 32 hex digits");
    if (lines == body.end() || !lines->is_array())
        return Error(400, "bad_lines", "\"lines\" is a list of the game's analytics lines");
    // Counted before the lines are copied out, so an overlong list costs no copying.
    if (lines->size() > EventInbox::MAX_LINES)
        return Error(413, "too_many_lines",
                     "a batch holds at most " + std::to_string(EventInbox::MAX_LINES) + " lines");
    std::vector<std::string> texts;
    texts.reserve(lines->size());
    for (const json& line : *lines) {
        if (!line.is_string())
            return Error(400, "bad_lines", "every line is text");
        texts.push_back(line.get<std::string>());
    }
    EventInbox::Taken taken;
    std::string error;
    if (!inbox->Append(playerId, batch->get<std::string>(), texts, Now(), taken, error))
        return Unavailable(error);
    Reply r;
    // A repeated batch is reported in a normal 200 answer and not as an error.
    r.body = {
        {"accepted", taken.accepted}, {"skipped", taken.skipped}, {"duplicate", taken.duplicate}};
    return r;
}

Service::Reply Service::DailyStats(const httplib::Request& req) {
    // Without a configured token no request could succeed, so the answer is 403 and not a 401 that
    // asks for one.
    if (settings.operatorTokenHash.empty())
        return Error(403, "forbidden", "statistics are closed: this server has no operator token");
    const std::string authorization = req.get_header_value("Authorization");
    constexpr std::string_view scheme = "Bearer ";
    const bool given = authorization.rfind(scheme, 0) == 0;
    // Both sides are SHA-256 digests of 64 digits, so the comparison's length check tells nothing
    // about the token's length. Without the Bearer scheme, empty text is hashed and `given` alone
    // decides the refusal.
    const std::string hash = Secrets::Sha256Hex(given ? authorization.substr(scheme.size()) : "");
    if (!given || !Secrets::ConstantTimeEqual(hash, settings.operatorTokenHash))
        return Error(401, "unauthorized", "the operator token is needed");
    // Writing the present time as a day and parsing it back drops the time of day, leaving a value
    // that whole days can be added to.
    const int64_t today = Text::ParseDay(Text::Day(Now())).value_or(0);
    // Six days back plus today makes a default range of seven days.
    std::optional<int64_t> to = today, from = today - 6 * 86400;
    // A day that does not parse leaves the optional empty, which the test below reports for both
    // parameters at once.
    if (req.has_param("to"))
        to = Text::ParseDay(req.get_param_value("to"));
    if (req.has_param("from"))
        from = Text::ParseDay(req.get_param_value("from"));
    if (!from || !to)
        return Error(400, "bad_day", "\"from\" and \"to\" are days: YYYY-MM-DD");
    // Both ends are included, so a difference of 6 days covers 7. With `>=` the number of listed
    // days cannot exceed MAX_STATS_DAYS.
    if (*from > *to || (*to - *from) / 86400 >= EventInbox::MAX_STATS_DAYS)
        return Error(400, "bad_range",
                     "\"from\" comes before \"to\", at most " +
                         std::to_string(EventInbox::MAX_STATS_DAYS) + " days apart");
    EventInbox::Counts counts;
    std::string error;
    if (!inbox->Daily(*from, *to, counts, error))
        return Unavailable(error);
    json days = json::array();
    // Each day of the range gets an entry; looking up a day without counts gives an empty object,
    // so the client sees no gaps.
    for (int64_t t = *from; t <= *to; t += 86400) {
        const std::string day = Text::Day(t);
        json dayCounts = json::object();
        for (const auto& [name, n] : counts[day])
            dayCounts[name] = n;
        days.push_back({{"day", day}, {"counts", dayCounts}});
    }
    Reply r;
    r.body = {{"from", Text::Day(*from)}, {"to", Text::Day(*to)}, {"days", days}};
    return r;
}

}  // namespace blendrix::server
