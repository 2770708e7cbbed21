#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace blendrix::server {

class Players;
class RedisPool;

enum class Period { All, Week };

// The best score of every player per mode, all-time and for the current week (Monday 00:00
// UTC on), each a Redis sorted set. Equal scores rank by who reached them first: a member is
// "<order>:<player id>", where the order counts down with every new best, and Redis lists
// equal scores by member. A board's set, its player index and its counter share one hash
// slot ("lb:{classic:all}", ...), so every update is one script on one Redis Cluster shard.
// Weekly boards expire a week after their week ends.
class Leaderboards {
public:
    static constexpr int MAX_ROWS = 100;

    struct Standing {
        bool improved = false;  // this score is the new best
        int64_t best = 0;
        int64_t rank = 0;   // 1 is the top
        int64_t order = 0;  // when the best was reached, counted per board
    };
    struct Row {
        int64_t rank = 0;
        std::string playerId;
        std::string name;
        int64_t score = 0;
    };
    struct Page {
        int64_t total = 0;
        std::vector<Row> rows;
        std::optional<Row> me;
    };

    Leaderboards(RedisPool& redis, Players& players) : redis(redis), players(players) {}

    // "classic" and "challenge": the game's two modes.
    static bool IsMode(std::string_view mode);
    static std::optional<Period> ParsePeriod(std::string_view text);
    static std::string BoardKey(std::string_view mode, Period period, int64_t now);

    // Keeps `score` when it beats the player's best; the standings answer both boards.
    bool Submit(const std::string& mode, const std::string& playerId, int64_t score, int64_t now,
                Standing& all, Standing& week, std::string& error);
    // Up to `limit` rows from the top, or centred on `playerId` when `around`; `me` is the
    // player's own row when there is a player with a score.
    bool Read(const std::string& mode, Period period, int limit, const std::string& playerId,
              bool around, int64_t now, Page& page, std::string& error);

private:
    bool SubmitOne(const std::string& key, int64_t expireAt, const std::string& playerId,
                   int64_t score, Standing& out, std::string& error);

    RedisPool& redis;
    Players& players;
};

}  // namespace blendrix::server
