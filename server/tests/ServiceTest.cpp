/*
 * Runs a real blendrix-server against a real Redis and checks what comes back over HTTP: statuses,
 * JSON bodies, tags and retry headers. Most requests go through Call, and Register supplies the
 * credentials that posting scores and events needs. The suite shares one pair of processes, but
 * SetUp empties Redis, so a test has to register its own players and cannot lean on an earlier
 * one. Tests that need tighter limits or TLS start a second server on the same Redis.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "support/ServicesProcesses.h"

using nlohmann::json;
using services_test::RedisCall;
using services_test::RedisProcess;
using services_test::ServerProcess;

namespace {

// Given to the suite's server through its environment and sent back as a bearer token by the stats
// checks, so both sides have to use this one constant.
constexpr const char* OPERATOR_TOKEN = "operator-token-for-tests";

// A status of 0 means that no response arrived at all, so a dropped connection shows up as a
// status mismatch.
struct Answer {
    int status = 0;
    json body;
    std::string etag;
    std::string retryAfter;
};

struct Player {
    std::string id;
    std::string token;
    // The credential is the id and the token joined by a dot. The refused-request test builds the
    // same form by hand with a token of its own.
    std::string Authorization() const { return "Bearer " + id + "." + token; }
};

// Sends one request on a client of its own, so no connection state passes between calls. Any
// method other than "GET" goes out as a POST. An empty authorization or etag leaves its header
// out, which is how the tests speak as a caller without a token.
Answer Call(const std::string& origin, const std::string& method, const std::string& path,
            const std::string& body = "", const std::string& authorization = "",
            const std::string& contentType = "application/json", const std::string& etag = "") {
    httplib::Client client(origin);
    // A server that falls silent for five seconds gives no result, and the test fails on status 0
    // instead of hanging.
    client.set_read_timeout(5, 0);
    httplib::Headers headers;
    if (!authorization.empty())
        headers.emplace("Authorization", authorization);
    if (!etag.empty())
        headers.emplace("If-None-Match", etag);
    httplib::Result result = method == "GET"
                                 ? client.Get(path.c_str(), headers)
                                 : client.Post(path.c_str(), headers, body, contentType.c_str());
    Answer answer;
    if (!result)
        return answer;
    answer.status = result->status;
    // Exceptions are off: a body that is not JSON, such as the empty one of a 304, becomes a
    // discarded value instead of throwing out of the test.
    answer.body = json::parse(result->body, nullptr, false);
    answer.etag = result->get_header_value("ETag");
    answer.retryAfter = result->get_header_value("Retry-After");
    return answer;
}

// The score is an integer here, so the fractional-score case has to build its object itself.
json Score(const std::string& mode, int64_t score, double seconds) {
    return {{"mode", mode}, {"score", score}, {"seconds", seconds}};
}

}  // namespace

// One Redis and one server for the suite; every test starts from an empty Redis.
class ServiceTest : public ::testing::Test {
protected:
    // Redis has to come first because the server is started with its port. The high limits keep
    // ordinary tests clear of 429 answers.
    static void SetUpTestSuite() {
        redis = new RedisProcess();
        server = new ServerProcess(redis->port, {"--rate", "1000/60", "--register-rate", "1000/60"},
                                   {std::string("BLENDRIX_OPERATOR_TOKEN=") + OPERATOR_TOKEN});
    }
    // The reverse of the start order, so the server is gone before the Redis it uses.
    static void TearDownTestSuite() {
        delete server;
        delete redis;
    }
    void SetUp() override {
        // An empty origin is the sign of a failed start. A fatal failure in SetUp keeps the test
        // body from running, so no request is sent to a server that is not there.
        ASSERT_FALSE(server->origin.empty()) << "blendrix-server did not start";
        ASSERT_EQ(RedisCall(redis->port, {"FLUSHALL"}), "+OK");
    }

    static Answer Get(const std::string& path, const std::string& authorization = "") {
        return Call(server->origin, "GET", path, "", authorization);
    }
    static Answer Post(const std::string& path, const json& body,
                       const std::string& authorization = "") {
        return Call(server->origin, "POST", path, body.dump(), authorization);
    }
    // An empty origin means the suite's server. ASSERT macros work only in functions returning
    // void, so a failed registration is recorded with EXPECT and an empty Player is returned; the
    // calling test goes on.
    static Player Register(const std::string& name, const std::string& origin = "") {
        const Answer a = Call(origin.empty() ? server->origin : origin, "POST", "/v1/players",
                              json{{"name", name}}.dump());
        EXPECT_EQ(a.status, 201);
        if (a.status != 201)
            return {};
        return {a.body["player"], a.body["token"]};
    }
    // The words pass through a shell, so quotes inside them group arguments: '[1, 2]' arrives as
    // one value despite its space. The result is the command's exit code, or -1 when it did not
    // end by exiting.
    static int ConfigCommand(const std::string& words) {
        const std::string command = std::string(BLENDRIX_SERVER_EXE) + " config " + words +
                                    " --redis 127.0.0.1:" + std::to_string(redis->port) +
                                    " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    static RedisProcess* redis;
    static ServerProcess* server;
};

RedisProcess* ServiceTest::redis = nullptr;
ServerProcess* ServiceTest::server = nullptr;

TEST_F(ServiceTest, BoardsKeepEachBestAndRankTiesByWhoGotThereFirst) {
    const Player ann = Register("Ann"), bea = Register("Bea"), cid = Register("Cid\x07 ");
    EXPECT_EQ(Post("/v1/scores", Score("classic", 500, 60), ann.Authorization()).status, 200);
    EXPECT_EQ(Post("/v1/scores", Score("classic", 500, 60), bea.Authorization()).status, 200);
    EXPECT_EQ(Post("/v1/scores", Score("classic", 700, 60), cid.Authorization()).status, 200);
    // The 300 must not replace Ann's 500. Her rank stays 2, behind Cid's 700 and ahead of Bea's
    // equal but later 500.
    const Answer lower = Post("/v1/scores", Score("classic", 300, 60), ann.Authorization());
    EXPECT_FALSE(lower.body["all"]["improved"].get<bool>());
    EXPECT_EQ(lower.body["all"]["best"], 500);
    EXPECT_EQ(lower.body["all"]["rank"], 2);

    // Scores posted a moment ago count for the current week as well as for all time, so both
    // boards must show the same three rows.
    for (const char* period : {"all", "week"}) {
        SCOPED_TRACE(period);
        const Answer top = Get(std::string("/v1/leaderboards/classic?period=") + period);
        ASSERT_EQ(top.status, 200);
        ASSERT_EQ(top.body["rows"].size(), 3u);
        const json rows = top.body["rows"];
        EXPECT_EQ(rows[0]["name"], "Cid");  // the bell is dropped, the blank trimmed
        EXPECT_EQ(rows[1]["name"], "Ann");  // 500 first, so above Bea's 500
        EXPECT_EQ(rows[2]["name"], "Bea");
        EXPECT_EQ(rows[2]["rank"], 3);
        // The board was read without a token, so there is no caller to describe.
        EXPECT_TRUE(top.body["me"].is_null());
    }
    // With room for a single row, the window has to sit on the caller: row 0 is Bea at rank 3, not
    // the leader.
    const Answer mine = Get("/v1/leaderboards/classic?around=me&limit=1", bea.Authorization());
    ASSERT_EQ(mine.status, 200);
    EXPECT_EQ(mine.body["me"]["rank"], 3);
    EXPECT_TRUE(mine.body["me"]["me"].get<bool>());
    EXPECT_EQ(mine.body["rows"][0]["name"], "Bea");

    // A better score moves up at once; the other mode's board is apart.
    EXPECT_EQ(
        Post("/v1/scores", Score("classic", 800, 90), bea.Authorization()).body["all"]["rank"], 1);
    EXPECT_EQ(Get("/v1/leaderboards/challenge").body["total"], 0);
}

// Ann's accepted 100 is the baseline. A refused 900 that was stored after all would show as her
// best score at the end.
TEST_F(ServiceTest, RefusedRequestsGetAClearErrorAndChangeNothing) {
    const Player ann = Register("Ann");
    ASSERT_EQ(Post("/v1/scores", Score("classic", 100, 30), ann.Authorization()).status, 200);
    // Ann's real id with an invented token, so the refusal must come from checking the token and
    // not from an unknown player.
    const std::string wrong = "Bearer " + ann.id + "." + std::string(64, 'a');
    struct Case {
        const char* what;
        std::string body;
        std::string authorization;
        std::string contentType;
        int status;
        const char* error;
    };
    const std::string good = ann.Authorization();
    // The two oversized bodies, a little over 5,000 bytes and 614,400 bytes, must get the same 413
    // and the same error word, so a client needs to handle only one form.
    const Case cases[] = {
        {"wrong token", Score("classic", 900, 30).dump(), wrong, "application/json", 401,
         "unauthorized"},
        {"no token", Score("classic", 900, 30).dump(), "", "application/json", 401, "unauthorized"},
        {"malformed", "{\"mode\": \"classic\", \"score\": 9", good, "application/json", 400,
         "malformed"},
        {"too deep", std::string(40, '[') + std::string(40, ']'), good, "application/json", 400,
         "too_deep"},
        {"oversized", "{\"pad\":\"" + std::string(5000, 'x') + "\"}", good, "application/json", 413,
         "too_large"},
        {"over the server's cap", std::string(600 * 1024, ' '), good, "application/json", 413,
         "too_large"},
        {"not JSON", "mode=classic", good, "text/plain", 415, "unsupported_media_type"},
        {"impossible score", Score("classic", 1000000000, 5).dump(), good, "application/json", 422,
         "impossible_score"},
        {"negative seconds", Score("classic", 900, -1).dump(), good, "application/json", 422,
         "bad_seconds"},
        {"fractional score", json{{"mode", "classic"}, {"score", 9.5}, {"seconds", 30}}.dump(),
         good, "application/json", 400, "bad_score"},
        {"unknown mode", Score("puzzle", 900, 30).dump(), good, "application/json", 400,
         "bad_mode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Answer a =
            Call(server->origin, "POST", "/v1/scores", c.body, c.authorization, c.contentType);
        EXPECT_EQ(a.status, c.status);
        // Fatal, because looking up a key in a const value that is not an object would throw on
        // the next line.
        ASSERT_TRUE(a.body.is_object());
        EXPECT_EQ(a.body["error"], c.error);
        EXPECT_TRUE(a.body["message"].is_string());
    }
    const Answer board = Get("/v1/leaderboards/classic");
    EXPECT_EQ(board.body["total"], 1);
    EXPECT_EQ(board.body["rows"][0]["score"], 100);
    // A wrong token on a read is refused too, not read as no token.
    EXPECT_EQ(Get("/v1/leaderboards/classic", wrong).status, 401);
    // Centring the board on the caller needs a caller, so this read is refused without a token
    // although the plain board is open.
    EXPECT_EQ(Get("/v1/leaderboards/classic?around=me").status, 401);
    EXPECT_EQ(Get("/v1/leaderboards/classic?limit=1000").status, 400);
    EXPECT_EQ(Get("/v1/nowhere").body["error"], "not_found");
}

TEST_F(ServiceTest, AFloodFromOnePlayerIsHeldBackWithoutTouchingOthers) {
    // A separate server with tight limits, so that the suite's own server stays generous for the
    // other tests. It shares the Redis that SetUp has just emptied.
    ServerProcess strict(redis->port, {"--rate", "5/60", "--register-rate", "3/60"});
    ASSERT_FALSE(strict.origin.empty());
    const Player ann = Register("Ann", strict.origin), bea = Register("Bea", strict.origin);
    const auto post = [&](const Player& p, int64_t score) {
        return Call(strict.origin, "POST", "/v1/scores", Score("classic", score, 60).dump(),
                    p.Authorization());
    };
    int accepted = 0;
    int64_t best = 0;
    Answer refused;
    // Eight posts with rising scores, 10 to 80, so `best` ends as the last accepted score. If
    // exactly the first five pass, it is 50, and a stored 60, 70 or 80 would be noticed on the
    // board.
    for (int64_t score = 10; score <= 80; score += 10) {
        const Answer a = post(ann, score);
        if (a.status == 200) {
            ++accepted;
            best = score;
        } else {
            refused = a;
        }
    }
    // The window may turn over once during the loop; never more than two windows' worth.
    EXPECT_GE(accepted, 5);
    EXPECT_LE(accepted, 7);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.body["error"], "rate_limited");
    EXPECT_FALSE(refused.retryAfter.empty());
    // Bea posts from the same machine right after Ann was refused, so the score limit has to be
    // counted per player. Her 40 is below the 50 Ann has at the least, which keeps Ann in row 0
    // for the check that follows.
    EXPECT_EQ(post(bea, 40).status, 200);
    const json rows = Call(strict.origin, "GET", "/v1/leaderboards/classic").body["rows"];
    EXPECT_EQ(rows[0]["score"], best);  // the refused ones were not kept

    // Ann and Bea have used two of the three registrations allowed, so one more passes and the
    // next is refused. The empty object also shows that a name is not required.
    Answer third = Call(strict.origin, "POST", "/v1/players", "{}");
    Answer fourth = Call(strict.origin, "POST", "/v1/players", "{}");
    EXPECT_EQ(third.status, 201);
    EXPECT_EQ(fourth.status, 429);
}

TEST_F(ServiceTest, RemoteValuesAreCheckedAsTheGameReadsThemAndCarryAnEntityTag) {
    struct Case {
        const char* words;
        int exitCode;
    };
    // Exit code 0 means the value was taken and 2 that it was refused. The cases sit on both sides
    // of a rule: 120 passes where 1.5 and -1 do not, 0.25 passes where 2 does not. The last two
    // try an unknown name and a missing value.
    const Case cases[] = {
        {"set AdBreakCooldownTime 120", 0},
        {"set AdBreakCooldownTime 1.5", 2},
        {"set AdBreakCooldownTime -1", 2},
        {"set BoosterDiscountPercent 0.25", 0},
        {"set BoosterDiscountPercent 2", 2},
        {"set CanShowSplashAd yes", 0},
        {"set CanShowSplashAd maybe", 2},
        {"set NewGame '[1, 2]'", 0},
        {"set NoSuchValue 1", 2},
        {"set AFKDuration", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        EXPECT_EQ(ConfigCommand(c.words), c.exitCode);
    }
    // Written by hand around the command: not served.
    RedisCall(redis->port, {"HSET", "config", "AFKDuration", "\"soon\""});
    const Answer first = Get("/v1/config");
    ASSERT_EQ(first.status, 200);
    // The comparison is exact. The four accepted values must come back in their own types, with
    // `yes` as true and the bracketed NewGame still a string, and the hand-written AFKDuration
    // must be absent.
    EXPECT_EQ(first.body, json::parse(R"({"AdBreakCooldownTime":120,"CanShowSplashAd":true,
        "BoosterDiscountPercent":0.25,"NewGame":"[1, 2]"})"));
    ASSERT_FALSE(first.etag.empty());
    // Sending the tag back gets 304 while nothing has changed. The unset below must then alter the
    // tag, or a client would go on using its old copy.
    EXPECT_EQ(Call(server->origin, "GET", "/v1/config", "", "", "", first.etag).status, 304);
    EXPECT_EQ(ConfigCommand("unset NewGame"), 0);
    const Answer second = Get("/v1/config");
    EXPECT_NE(second.etag, first.etag);
    EXPECT_FALSE(second.body.contains("NewGame"));
}

TEST_F(ServiceTest, EventBatchesAreTakenOnceAndFoldedIntoDailyCounts) {
    const Player ann = Register("Ann");
    // Five lines: three events, one user_id and one cut off in the middle. The first four are
    // accepted, but only the events reach the daily counts, which is why the test ends with
    // newgame at 2 and user_tap at 1.
    const json batch = {
        {"batch", std::string(32, 'b')},
        {"lines",
         {R"({"kind":"event","name":"newgame","params":{"mode_name":"normal"}})",
          R"({"kind":"event","name":"newgame","params":{}})",
          R"({"kind":"user_id","value":"0123456789abcdef0123456789abcdef"})",
          R"({"kind":"event","name":"user_tap","params":{}})", "{\"kind\":\"event\",\"na"}}};
    const Answer first = Post("/v1/events", batch, ann.Authorization());
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.body["accepted"], 4);
    EXPECT_EQ(first.body["skipped"], 1);  // the half-written line
    // The same batch id again, as a client would send it after losing the first answer. The
    // newgame count of 2 at the end also shows that the repeat was not folded in.
    const Answer again = Post("/v1/events", batch, ann.Authorization());
    EXPECT_TRUE(again.body["duplicate"].get<bool>());
    EXPECT_EQ(again.body["accepted"], 0);
    EXPECT_EQ(Post("/v1/events", batch).status, 401);
    json tooMany = batch;
    tooMany["lines"] = json::array();
    for (int i = 0; i < 501; ++i)
        tooMany["lines"].push_back("{}");
    // A new id, so that the 413 comes from the 501 lines and not from the check for repeated
    // batches.
    tooMany["batch"] = std::string(32, 'c');
    EXPECT_EQ(Post("/v1/events", tooMany, ann.Authorization()).status, 413);

    EXPECT_EQ(Get("/v1/stats/daily").status, 401);
    EXPECT_EQ(Get("/v1/stats/daily", "Bearer not-the-operator-token").status, 401);
    const std::string op = std::string("Bearer ") + OPERATOR_TOKEN;
    // A range that runs backwards and a day that is not in the calendar are both refused, not
    // adjusted.
    EXPECT_EQ(Get("/v1/stats/daily?from=2026-02-01&to=2026-01-01", op).status, 400);
    EXPECT_EQ(Get("/v1/stats/daily?from=2026-02-30", op).status, 400);
    // The consumer group folds on its own thread: wait for it, a few seconds at most.
    json today;
    // At most 100 rounds of 50 ms, about five seconds. It waits for user_tap because that is the
    // batch's last complete event. If it never appears, the loop simply ends and the comparison
    // below fails.
    for (int i = 0; i < 100; ++i) {
        const Answer stats = Get("/v1/stats/daily", op);
        ASSERT_EQ(stats.status, 200);
        today = stats.body["days"].back()["counts"];
        if (today.contains("user_tap"))
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_EQ(today, json::parse(R"({"newgame":2,"user_tap":1})"));
}

TEST_F(ServiceTest, ServesHttpsWithTheCertificateItIsGiven) {
    // A writable array and not a pointer to a literal, because mkdtemp replaces the X's in place.
    char folder[] = "/tmp/blendrix-tls-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string cert = std::string(folder) + "/cert.pem",
                      key = std::string(folder) + "/key.pem";
    const std::string make =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 "
        "-nodes -days 1 -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 "
        "-keyout " +
        key + " -out " + cert + " >/dev/null 2>&1";
    if (std::system(make.c_str()) != 0)
        GTEST_SKIP() << "no openssl command to make a certificate";
    ServerProcess tls(redis->port, {"--cert", cert, "--key", key});
    ASSERT_EQ(tls.origin.rfind("https://", 0), 0u) << tls.origin;
    httplib::Client client(tls.origin);
    // The certificate is self-signed, so it has to serve as its own CA. With verification on, an
    // unrelated self-signed certificate would fail the handshake and leave `health` empty.
    client.set_ca_cert_path(cert.c_str());
    client.enable_server_certificate_verification(true);
    const auto health = client.Get("/v1/health");
    ASSERT_TRUE(health);
    EXPECT_EQ(health->status, 200);
    std::filesystem::remove_all(folder);
}
