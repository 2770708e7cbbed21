#pragma once

#include <cstdint>
#include <string>

namespace blendrix::server {

class RedisPool;

// So many requests per window and bucket (a player, an address), counted in Redis so that
// every server behind the balancer counts the same: one counter per bucket and window,
// which expires with its window.
class RateLimiter {
public:
    struct Rule {
        int64_t count = 60;
        int64_t seconds = 60;
    };
    enum class Verdict { Allowed, Limited, Unavailable };

    explicit RateLimiter(RedisPool& redis) : redis(redis) {}

    // Counts one request; `retryAfter` is the seconds left in the window when Limited.
    Verdict Take(const std::string& bucket, const Rule& rule, int64_t now, int64_t& retryAfter,
                 std::string& error);

private:
    RedisPool& redis;
};

}  // namespace blendrix::server
