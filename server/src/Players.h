#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace blendrix::server {

class RedisPool;

// Installs that registered: an id, a display name and the hash of a secret token. The
// token itself is handed out once and never stored. A request proves who it is with
// "Authorization: Bearer <id>.<token>".
class Players {
public:
    static constexpr std::size_t ID_HEX = 32;     // 128 bits
    static constexpr std::size_t TOKEN_HEX = 64;  // 256 bits

    enum class Outcome { Ok, Refused, Unavailable };

    explicit Players(RedisPool& redis) : redis(redis) {}

    // `name` is already cleaned. Unavailable when Redis cannot be reached.
    Outcome Register(const std::string& name, std::string& id, std::string& token,
                     std::string& error);
    // Refused for a missing, malformed or wrong token; the comparison of the token's hash
    // takes the same time wherever it differs, and as long for an unknown id.
    Outcome Authenticate(std::string_view authorization, std::string& id, std::string& error);
    // Display names of `ids`, in order ("" for an unknown one).
    bool Names(const std::vector<std::string>& ids, std::vector<std::string>& names,
               std::string& error);

    static std::string Key(std::string_view id) { return "player:{" + std::string(id) + "}"; }

private:
    RedisPool& redis;
};

}  // namespace blendrix::server
