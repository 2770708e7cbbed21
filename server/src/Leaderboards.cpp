/*
 * Keeps one best score per player on each board and reads pages of ranked rows from it. Submit
 * runs the same script on the all-time board and on the current week's; Read fetches a slice and
 * the player's own place in one script, then asks Players for the names. The scripts rely on the
 * member index (":m") to find a player's row in the sorted set, so the two have to change
 * together.
 */
#include "Leaderboards.h"

#include "Players.h"
#include "Redis.h"
#include "Text.h"

namespace blendrix::server {

namespace {

// Fifteen digits of order: a board takes 10^15 new bests before they run out.
const RedisScript SUBMIT(R"lua(
local board, members, counter = KEYS[1], KEYS[2], KEYS[3]
local player, score, expireAt = ARGV[1], tonumber(ARGV[2]), tonumber(ARGV[3])
local old = redis.call('HGET', members, player)
if old then
  local kept = tonumber(redis.call('ZSCORE', board, old) or '-1')
  if kept >= score then
    local rank = redis.call('ZREVRANK', board, old)
    return {0, kept, rank + 1, 999999999999999 - tonumber(string.sub(old, 1, 15))}
  end
  redis.call('ZREM', board, old)
end
local order = redis.call('INCR', counter)
local member = string.format('%015.0f', 999999999999999 - order) .. ':' .. player
redis.call('ZADD', board, score, member)
redis.call('HSET', members, player, member)
if expireAt > 0 then
  redis.call('EXPIREAT', board, expireAt)
  redis.call('EXPIREAT', members, expireAt)
  redis.call('EXPIREAT', counter, expireAt)
end
return {1, score, redis.call('ZREVRANK', board, member) + 1, order}
)lua");

// Ranks count from 0 here, and -1 stands for no player or no score. Centring puts half the limit
// above the player: rank 50 with limit 20 starts at 40 and ends at 59, while rank 3 starts at 0.
// The limit has to be at least 1, since an end index of -1 means the last member to Redis.
const RedisScript READ(R"lua(
local board, members = KEYS[1], KEYS[2]
local player, limit, around = ARGV[1], tonumber(ARGV[2]), ARGV[3]
local total = redis.call('ZCARD', board)
local rank, score = -1, 0
if player ~= '' then
  local member = redis.call('HGET', members, player)
  if member then
    local r = redis.call('ZREVRANK', board, member)
    if r then
      rank = r
      score = tonumber(redis.call('ZSCORE', board, member))
    end
  end
end
local start = 0
if around == '1' and rank >= 0 then start = math.max(0, rank - math.floor(limit / 2)) end
return {total, rank, score, start, redis.call('ZREVRANGE', board, start, start + limit - 1, 'WITHSCORES')}
)lua");

constexpr std::size_t ORDER_DIGITS = 15;

int64_t Item(const RedisValue& v, std::size_t i) {
    int64_t out = 0;
    if (i < v.items.size())
        RedisInteger(v.items[i], out);
    return out;
}

}  // namespace

bool Leaderboards::IsMode(std::string_view mode) {
    return mode == "classic" || mode == "challenge";
}

std::optional<Period> Leaderboards::ParsePeriod(std::string_view text) {
    if (text.empty() || text == "all")
        return Period::All;
    if (text == "week")
        return Period::Week;
    return std::nullopt;
}

// The braces close before the suffixes ":m" and ":n" that callers add, which keeps a board's keys
// in one slot. `now` matters only for the weekly board.
std::string Leaderboards::BoardKey(std::string_view mode, Period period, int64_t now) {
    if (period == Period::All)
        return "lb:{" + std::string(mode) + ":all}";
    return "lb:{" + std::string(mode) + ":w" + std::to_string(Text::WeekIndex(now)) + "}";
}

// The first new best gets order 1 and the prefix 999999999999998, the next one ...997. ZREVRANK
// puts the larger member first among equal scores, so the earlier player stays ahead. An equal
// score is no improvement and keeps the old order. An `expireAt` of 0 leaves the board without
// expiry.
bool Leaderboards::SubmitOne(const std::string& key, int64_t expireAt, const std::string& playerId,
                             int64_t score, Standing& out, std::string& error) {
    RedisValue reply;
    if (!redis.RunScript(SUBMIT, {key, key + ":m", key + ":n"},
                         {playerId, std::to_string(score), std::to_string(expireAt)}, reply, error))
        return false;
    if (reply.IsError() || reply.items.size() != 4) {
        error = reply.IsError() ? reply.text : "unexpected answer to a score";
        return false;
    }
    out.improved = Item(reply, 0) == 1;
    out.best = Item(reply, 1);
    out.rank = Item(reply, 2);
    out.order = Item(reply, 3);
    return true;
}

// The boards are updated by separate scripts, so after false the all-time board may already hold
// the score. Submitting again does no harm to it, but `all.improved` is then false.
bool Leaderboards::Submit(const std::string& mode, const std::string& playerId, int64_t score,
                          int64_t now, Standing& all, Standing& week, std::string& error) {
    const int64_t weekEnd = Text::WeekStart(Text::WeekIndex(now) + 1);
    return SubmitOne(BoardKey(mode, Period::All, now), 0, playerId, score, all, error) &&
           SubmitOne(BoardKey(mode, Period::Week, now), weekEnd + 7 * 86400, playerId, score, week,
                     error);
}

bool Leaderboards::Read(const std::string& mode, Period period, int limit,
                        const std::string& playerId, bool around, int64_t now, Page& page,
                        std::string& error) {
    const std::string key = BoardKey(mode, period, now);
    RedisValue reply;
    if (!redis.RunScript(READ, {key, key + ":m"},
                         {playerId, std::to_string(limit), around ? "1" : "0"}, reply, error))
        return false;
    if (reply.IsError() || reply.items.size() != 5 ||
        reply.items[4].kind != RedisValue::Kind::Array) {
        error = reply.IsError() ? reply.text : "unexpected answer to a board read";
        return false;
    }
    page = {};
    page.total = Item(reply, 0);
    const int64_t myRank = Item(reply, 1);
    const int64_t start = Item(reply, 3);
    const auto& flat = reply.items[4].items;
    std::vector<std::string> ids;
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) {
        const std::string& member = flat[i].text;
        int64_t score = 0;
        // A member this code did not write is left out, not guessed at.
        if (member.size() <= ORDER_DIGITS + 1 || member[ORDER_DIGITS] != ':' ||
            !RedisInteger(flat[i + 1], score))
            continue;
        Row row;
        // Uses the position in the reply, not the number of rows kept, so a left-out member does
        // not shift the ranks below it: with start 40, the pair at i = 4 is rank 43.
        row.rank = start + static_cast<int64_t>(i / 2) + 1;
        row.playerId = member.substr(ORDER_DIGITS + 1);
        row.score = score;
        ids.push_back(row.playerId);
        page.rows.push_back(std::move(row));
    }
    if (myRank >= 0) {
        Row me;
        me.rank = myRank + 1;
        me.playerId = playerId;
        me.score = Item(reply, 2);
        // Added last, even if the player is also among the rows, so that names.back() below is the
        // player's name and the names before it match the rows.
        ids.push_back(playerId);
        page.me = std::move(me);
    }
    std::vector<std::string> names;
    if (!players.Names(ids, names, error))
        return false;
    for (std::size_t i = 0; i < page.rows.size(); ++i)
        page.rows[i].name = names[i];
    if (page.me)
        page.me->name = names.back();
    return true;
}

}  // namespace blendrix::server
