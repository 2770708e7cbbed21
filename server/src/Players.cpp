/*
 * Creates player records in Redis, checks the credentials of requests against them and looks up
 * display names. Register stores the SHA-256 of a fresh token, and Authenticate hashes the token
 * it is given and compares the two. All three methods use Key, so they meet at the same hash.
 */
#include "Players.h"

#include <ctime>

#include "Redis.h"
#include "Secrets.h"

namespace blendrix::server {

Players::Outcome Players::Register(const std::string& name, std::string& id, std::string& token,
                                   std::string& error) {
    // RandomHex takes bytes and gives two digits for each, hence the halves: 16 bytes make the
    // 32-digit id.
    id = Secrets::RandomHex(ID_HEX / 2);
    token = Secrets::RandomHex(TOKEN_HEX / 2);
    if (id.empty() || token.empty()) {
        error = "no random bytes";
        return Outcome::Unavailable;
    }
    // HSETNX: a (vanishingly unlikely) id that exists already is never taken over.
    std::vector<RedisValue> replies;
    const std::string key = Key(id);
    if (!redis.Pipeline({{"HSETNX", key, "token", Secrets::Sha256Hex(token)},
                         {"HSETNX", key, "name", name},
                         {"HSETNX", key, "created", std::to_string(std::time(nullptr))}},
                        replies, error))
        return Outcome::Unavailable;
    // Only the token field decides: 1 means this call created it. On failure `id` and `token` are
    // already filled but belong to no confirmed player, so callers use them only after Ok.
    if (replies[0].IsError() || replies[0].integer != 1) {
        error = replies[0].IsError() ? replies[0].text : "id taken";
        return Outcome::Unavailable;
    }
    return Outcome::Ok;
}

Players::Outcome Players::Authenticate(std::string_view authorization, std::string& id,
                                       std::string& error) {
    constexpr std::string_view scheme = "Bearer ";
    if (authorization.substr(0, scheme.size()) != scheme)
        return Outcome::Refused;
    const std::string_view credential = authorization.substr(scheme.size());
    // A credential is exactly 32 + 1 + 64 = 97 characters, so the substr calls below stay in
    // range.
    if (credential.size() != ID_HEX + 1 + TOKEN_HEX || credential[ID_HEX] != '.')
        return Outcome::Refused;
    const std::string_view givenId = credential.substr(0, ID_HEX);
    const std::string_view token = credential.substr(ID_HEX + 1);
    // Checked before the id becomes part of a key, so no brace or other odd character can alter
    // the key's hash tag.
    if (!Secrets::IsLowerHex(givenId, ID_HEX) || !Secrets::IsLowerHex(token, TOKEN_HEX))
        return Outcome::Refused;
    RedisValue stored;
    if (!redis.Run({"HGET", Key(givenId), "token"}, stored, error))
        return Outcome::Unavailable;
    if (stored.IsError()) {
        error = stored.text;
        return Outcome::Unavailable;
    }
    // An unknown id is compared against a hash no token has, so it takes as long.
    const std::string expected =
        stored.kind == RedisValue::Kind::Text ? stored.text : std::string(TOKEN_HEX, '0');
    const bool match = Secrets::ConstantTimeEqual(Secrets::Sha256Hex(token), expected);
    // The kind is tested as well, so an id without a stored token is refused whatever the
    // comparison gave.
    if (!match || stored.kind != RedisValue::Kind::Text)
        return Outcome::Refused;
    id = std::string(givenId);
    return Outcome::Ok;
}

// Repeated ids are fine, since each position gets its own command and reply. An error reply for
// one id leaves that name empty and does not fail the call.
bool Players::Names(const std::vector<std::string>& ids, std::vector<std::string>& names,
                    std::string& error) {
    names.assign(ids.size(), std::string());
    if (ids.empty())
        return true;
    std::vector<RedisCommand> commands;
    commands.reserve(ids.size());
    for (const std::string& id : ids)
        commands.push_back({"HGET", Key(id), "name"});
    std::vector<RedisValue> replies;
    if (!redis.Pipeline(commands, replies, error))
        return false;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (replies[i].kind == RedisValue::Kind::Text)
            names[i] = replies[i].text;
    }
    return true;
}

}  // namespace blendrix::server
