/*
 * Counts a request in its bucket's current window with an atomic script and compares the result
 * with the rule.
 */
#include "RateLimiter.h"

#include "Redis.h"

namespace blendrix::server {

namespace {
// The expiry is set only by the first request, so later ones do not prolong the counter.
const RedisScript TAKE(R"lua(
local n = redis.call('INCR', KEYS[1])
if n == 1 then redis.call('EXPIRE', KEYS[1], ARGV[1]) end
return n
)lua");
}  // namespace

RateLimiter::Verdict RateLimiter::Take(const std::string& bucket, const Rule& rule, int64_t now,
                                       int64_t& retryAfter, std::string& error) {
    const int64_t seconds = rule.seconds > 0 ? rule.seconds : 1;
    // With 60-second windows, now = 125 falls in window 2, which ends at 180, so a refused caller
    // waits 55 seconds.
    const int64_t window = now / seconds;
    RedisValue reply;
    if (!redis.RunScript(TAKE, {"rate:{" + bucket + "}:" + std::to_string(window)},
                         {std::to_string(seconds + 1)}, reply, error))
        return Verdict::Unavailable;
    if (reply.kind != RedisValue::Kind::Integer) {
        error = reply.IsError() ? reply.text : "unexpected answer to a count";
        return Verdict::Unavailable;
    }
    if (reply.integer > rule.count) {
        retryAfter = (window + 1) * seconds - now;
        return Verdict::Limited;
    }
    return Verdict::Allowed;
}

}  // namespace blendrix::server
