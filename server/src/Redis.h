#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

struct redisContext;

namespace blendrix::server {

// One Redis answer, copied out of hiredis's reply so it outlives the connection.
struct RedisValue {
    enum class Kind { Nil, Text, Integer, Array, Error };
    Kind kind = Kind::Nil;
    std::string text;  // Text and Error (status answers are Text too)
    int64_t integer = 0;
    std::vector<RedisValue> items;

    bool IsError() const { return kind == Kind::Error; }
    bool IsNil() const { return kind == Kind::Nil; }
};

struct RedisAddress {
    std::string host = "127.0.0.1";
    int port = 6379;
    std::string password;  // empty: no AUTH
    int timeoutMs = 2000;
};

// Every command goes as an argument vector: what a player sends is only ever a value,
// never part of a command's text.
using RedisCommand = std::vector<std::string>;

// A blocking connection. Not thread-safe; RedisPool hands each one to one thread at a time.
class RedisConnection {
public:
    static std::unique_ptr<RedisConnection> Open(const RedisAddress& address, std::string& error);
    ~RedisConnection();
    RedisConnection(const RedisConnection&) = delete;
    RedisConnection& operator=(const RedisConnection&) = delete;

    // False (with `error`) when the connection failed; a command Redis refused answers
    // true with an Error value.
    bool Run(const RedisCommand& command, RedisValue& out, std::string& error);
    // The commands in one round trip, one answer each.
    bool Pipeline(const std::vector<RedisCommand>& commands, std::vector<RedisValue>& out,
                  std::string& error);
    bool Broken() const { return broken; }

private:
    explicit RedisConnection(redisContext* context) : context(context) {}
    bool Append(const RedisCommand& command, std::string& error);
    bool Read(RedisValue& out, std::string& error);

    redisContext* context;
    bool broken = false;
};

// A Lua script run by its SHA-1, sent whole once the server does not know it.
struct RedisScript {
    explicit RedisScript(std::string body);
    std::string body;
    std::string sha1;
};

// Connections shared by the worker threads: a thread takes an idle one or opens a new one,
// and gives it back after its call. Broken connections are dropped, so a restarted Redis
// is found again on the next call. At most `maxIdle` are kept open between calls.
class RedisPool {
public:
    explicit RedisPool(RedisAddress address, std::size_t maxIdle = 64);

    bool Run(const RedisCommand& command, RedisValue& out, std::string& error);
    bool Pipeline(const std::vector<RedisCommand>& commands, std::vector<RedisValue>& out,
                  std::string& error);
    bool RunScript(const RedisScript& script, const std::vector<std::string>& keys,
                   const std::vector<std::string>& args, RedisValue& out, std::string& error);
    // For a connection of one's own: a blocking stream read would hold a pooled one.
    const RedisAddress& Address() const { return address; }

private:
    std::unique_ptr<RedisConnection> Take(std::string& error);
    void Give(std::unique_ptr<RedisConnection> connection);

    RedisAddress address;
    std::size_t maxIdle;
    std::mutex mutex;
    std::vector<std::unique_ptr<RedisConnection>> idle;
};

// Whole-number text of a Text or Integer answer; false for anything else.
bool RedisInteger(const RedisValue& value, int64_t& out);

}  // namespace blendrix::server
