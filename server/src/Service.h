#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "ServiceSettings.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace blendrix::server {

class EventInbox;
class Leaderboards;
class Players;
class RateLimiter;
class RedisPool;
class RemoteValues;

// The HTTP/JSON service. It keeps nothing between requests but its connections: every
// player, score, value and event lives in Redis, so any number of copies can serve behind
// a balancer. Every answer is JSON (errors: {"error": code, "message": text}), and every
// request is one line on standard error.
class Service {
public:
    struct Reply;

    explicit Service(ServiceSettings settings);
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // Binds the address; false with `error` when it cannot.
    bool Bind(std::string& error);
    int Port() const { return port; }
    std::string Origin() const;
    // Serves until Stop (from another thread).
    void Run();
    void Stop();

private:
    void Routes();
    Reply Health();
    Reply Register(const httplib::Request& req);
    Reply PostScore(const httplib::Request& req);
    Reply ReadBoard(const httplib::Request& req);
    Reply Config(const httplib::Request& req);
    Reply PostEvents(const httplib::Request& req);
    Reply DailyStats(const httplib::Request& req);
    // Authenticates and counts the request against the player's budget; an error reply
    // when either refuses.
    bool Admit(const httplib::Request& req, std::string& playerId, Reply& refusal);
    void Log(const httplib::Request& req, const httplib::Response& res);

    ServiceSettings settings;
    std::unique_ptr<RedisPool> redis;
    std::unique_ptr<Players> players;
    std::unique_ptr<Leaderboards> boards;
    std::unique_ptr<RemoteValues> values;
    std::unique_ptr<EventInbox> inbox;
    std::unique_ptr<RateLimiter> limiter;
    std::unique_ptr<httplib::Server> http;
    int port = 0;
    std::atomic<bool> stopFolding{false};
    std::thread folder;
};

}  // namespace blendrix::server
