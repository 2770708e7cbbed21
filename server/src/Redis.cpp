/*
 * Carries commands to Redis through hiredis and turns every answer into a RedisValue that owns its
 * data. A pool call takes an idle connection or opens one, sends the command as an argument
 * vector, reads the answer and hands the connection back. A transport failure marks the connection
 * broken, so it is dropped instead of pooled, while a refusal by Redis arrives as an Error value
 * in a call that succeeded. The pool's mutex guards only the idle list, so network waits happen
 * outside the lock.
 */
#include "Redis.h"

#include <hiredis/hiredis.h>
#include <openssl/sha.h>

#include <charconv>
#include <cstdio>

namespace blendrix::server {

namespace {

// Calls itself for array elements, so nested answers come out whole. A null reply, a nil answer
// and any type not listed here come out as Nil.
RedisValue Copy(const redisReply* reply) {
    RedisValue v;
    if (reply == nullptr)
        return v;
    switch (reply->type) {
        case REDIS_REPLY_STRING:
        case REDIS_REPLY_STATUS:
            v.kind = RedisValue::Kind::Text;
            // The length goes along because Redis strings may hold zero bytes.
            v.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_ERROR:
            v.kind = RedisValue::Kind::Error;
            v.text.assign(reply->str, reply->len);
            break;
        case REDIS_REPLY_INTEGER:
            v.kind = RedisValue::Kind::Integer;
            v.integer = reply->integer;
            break;
        case REDIS_REPLY_ARRAY:
            v.kind = RedisValue::Kind::Array;
            v.items.reserve(reply->elements);
            for (size_t i = 0; i < reply->elements; ++i)
                v.items.push_back(Copy(reply->element[i]));
            break;
        default:
            break;
    }
    return v;
}

// Splits milliseconds into seconds and microseconds: 2500 gives 2 s and 500000 us.
timeval Timeout(int ms) {
    timeval tv{};
    tv.tv_sec = ms / 1000;
    tv.tv_usec = (ms % 1000) * 1000;
    return tv;
}

}  // namespace

std::unique_ptr<RedisConnection> RedisConnection::Open(const RedisAddress& address,
                                                       std::string& error) {
    redisContext* c =
        redisConnectWithTimeout(address.host.c_str(), address.port, Timeout(address.timeoutMs));
    // hiredis returns null only when it cannot allocate a context; other connect failures leave a
    // context whose err is set, handled below.
    if (c == nullptr) {
        error = "cannot reach Redis";
        return nullptr;
    }
    // Owned from here on, so each early return below frees the context through the destructor.
    std::unique_ptr<RedisConnection> connection(new RedisConnection(c));
    if (c->err != 0) {
        error = std::string("cannot reach Redis at ") + address.host + ":" +
                std::to_string(address.port) + ": " + c->errstr;
        return nullptr;
    }
    // The timeout given above covers connecting only; this one limits each later read and write.
    redisSetTimeout(c, Timeout(address.timeoutMs));
    redisEnableKeepAlive(c);
    if (!address.password.empty()) {
        RedisValue reply;
        if (!connection->Run({"AUTH", address.password}, reply, error))
            return nullptr;
        if (reply.IsError()) {
            error = "Redis refused the password";
            return nullptr;
        }
    }
    return connection;
}

RedisConnection::~RedisConnection() {
    if (context != nullptr)
        redisFree(context);
}

// Only formats the command into hiredis's output buffer, which copies the arguments; the bytes
// leave when Read asks for an answer.
bool RedisConnection::Append(const RedisCommand& command, std::string& error) {
    std::vector<const char*> argv;
    std::vector<size_t> lengths;
    argv.reserve(command.size());
    lengths.reserve(command.size());
    for (const std::string& arg : command) {
        argv.push_back(arg.data());
        lengths.push_back(arg.size());
    }
    if (redisAppendCommandArgv(context, static_cast<int>(argv.size()), argv.data(),
                               lengths.data()) != REDIS_OK) {
        broken = true;
        error = std::string("Redis: ") + context->errstr;
        return false;
    }
    return true;
}

// Sends what Append queued, then waits for one answer. After a failure such as a timeout, the late
// answer could be taken for the next command's, so the connection is marked broken for good.
bool RedisConnection::Read(RedisValue& out, std::string& error) {
    void* raw = nullptr;
    if (redisGetReply(context, &raw) != REDIS_OK || raw == nullptr) {
        broken = true;
        error = std::string("Redis: ") + (context->err != 0 ? context->errstr : "no answer");
        return false;
    }
    auto* reply = static_cast<redisReply*>(raw);
    out = Copy(reply);
    freeReplyObject(reply);
    return true;
}

bool RedisConnection::Run(const RedisCommand& command, RedisValue& out, std::string& error) {
    if (broken) {
        error = "Redis: connection lost";
        return false;
    }
    return Append(command, error) && Read(out, error);
}

// Queues every command before the first read and matches answers to commands by position. If a
// read fails, the remaining entries of `out` stay Nil, and the broken mark keeps unread answers
// away from later commands.
bool RedisConnection::Pipeline(const std::vector<RedisCommand>& commands,
                               std::vector<RedisValue>& out, std::string& error) {
    if (broken) {
        error = "Redis: connection lost";
        return false;
    }
    for (const RedisCommand& command : commands) {
        if (!Append(command, error))
            return false;
    }
    out.assign(commands.size(), RedisValue{});
    for (RedisValue& value : out) {
        if (!Read(value, error))
            return false;
    }
    return true;
}

// Hashes `body`, since `text` has been moved from by then. Each byte becomes two digits, 0x0a
// giving "0a", so `hex` needs three chars with the terminator.
RedisScript::RedisScript(std::string text) : body(std::move(text)) {
    unsigned char digest[SHA_DIGEST_LENGTH];
    SHA1(reinterpret_cast<const unsigned char*>(body.data()), body.size(), digest);
    char hex[3];
    for (unsigned char byte : digest) {
        std::snprintf(hex, sizeof hex, "%02x", byte);
        sha1 += hex;
    }
}

RedisPool::RedisPool(RedisAddress a, std::size_t maxIdle)
    : address(std::move(a)), maxIdle(maxIdle) {}

// Hands out the most recently returned connection first. The lock ends before Open, so a slow
// connect holds up no other thread.
std::unique_ptr<RedisConnection> RedisPool::Take(std::string& error) {
    {
        std::lock_guard lock(mutex);
        if (!idle.empty()) {
            auto connection = std::move(idle.back());
            idle.pop_back();
            return connection;
        }
    }
    return RedisConnection::Open(address, error);
}

// A null, broken or surplus connection is not kept; its unique_ptr closes it on the way out.
void RedisPool::Give(std::unique_ptr<RedisConnection> connection) {
    if (!connection || connection->Broken())
        return;
    std::lock_guard lock(mutex);
    if (idle.size() < maxIdle)
        idle.push_back(std::move(connection));
}

bool RedisPool::Run(const RedisCommand& command, RedisValue& out, std::string& error) {
    auto connection = Take(error);
    if (!connection)
        return false;
    const bool ok = connection->Run(command, out, error);
    Give(std::move(connection));
    return ok;
}

bool RedisPool::Pipeline(const std::vector<RedisCommand>& commands, std::vector<RedisValue>& out,
                         std::string& error) {
    auto connection = Take(error);
    if (!connection)
        return false;
    const bool ok = connection->Pipeline(commands, out, error);
    Give(std::move(connection));
    return ok;
}

bool RedisPool::RunScript(const RedisScript& script, const std::vector<std::string>& keys,
                          const std::vector<std::string>& args, RedisValue& out,
                          std::string& error) {
    // EVALSHA takes the hash, the number of keys, the keys and then the arguments: two keys and
    // one argument give EVALSHA sha 2 k1 k2 a1. The count tells Redis where the keys end.
    RedisCommand command{"EVALSHA", script.sha1, std::to_string(keys.size())};
    command.insert(command.end(), keys.begin(), keys.end());
    command.insert(command.end(), args.begin(), args.end());
    if (!Run(command, out, error))
        return false;
    // NOSCRIPT means nothing was run, so sending the command again cannot apply the script twice.
    // EVAL has the same layout with the body in place of the hash, and Redis then remembers the
    // script for the next EVALSHA.
    if (out.IsError() && out.text.rfind("NOSCRIPT", 0) == 0) {
        command[0] = "EVAL";
        command[1] = script.body;
        return Run(command, out, error);
    }
    return true;
}

// The whole text must be a number: "42" passes, while "42x", " 42" and a value beyond int64_t
// fail. `out` has a meaning only when the result is true.
bool RedisInteger(const RedisValue& value, int64_t& out) {
    if (value.kind == RedisValue::Kind::Integer) {
        out = value.integer;
        return true;
    }
    if (value.kind != RedisValue::Kind::Text || value.text.empty())
        return false;
    const char* begin = value.text.data();
    const char* end = begin + value.text.size();
    const auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace blendrix::server
