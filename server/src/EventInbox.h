#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace blendrix::server {

class RedisConnection;
class RedisPool;
struct RedisValue;

// The game's analytics lines, taken in batches into Redis streams ("events:{s0}", ...;
// a player's lines always go to the same shard). The consumer group "daily" folds the
// events into counts per day and event name ("stats:{s0}:2026-01-02", a hash beside its
// stream in the same hash slot), acknowledging what it folded in the same transaction, so
// a count is never made twice nor lost when a server stops half-way: what one server left
// pending another claims after a minute. A batch carries an id; the same batch sent twice
// (an answer lost on the way) is taken once.
class EventInbox {
public:
    static constexpr std::size_t MAX_LINES = 500;
    static constexpr std::size_t MAX_LINE_BYTES = 8 * 1024;
    static constexpr int MAX_STATS_DAYS = 92;
    static constexpr const char* GROUP = "daily";

    struct Settings {
        int shards = 1;
        int64_t streamMaxLength = 1000000;  // per shard, trimmed approximately
        int64_t batchMemorySeconds = 7 * 86400;
    };
    struct Taken {
        int64_t accepted = 0;
        int64_t skipped = 0;  // lines that are no analytics line of the game
        bool duplicate = false;
    };
    // Day -> event name -> count.
    using Counts = std::map<std::string, std::map<std::string, int64_t>>;

    EventInbox(RedisPool& redis, Settings settings) : redis(redis), settings(settings) {}

    bool Append(const std::string& playerId, const std::string& batchId,
                const std::vector<std::string>& lines, int64_t now, Taken& taken,
                std::string& error);
    // Folds until `stop` is set; `consumer` names this server in the group.
    void RunFolder(const std::atomic<bool>& stop, const std::string& consumer);
    bool Daily(int64_t fromDay, int64_t toDay, Counts& counts, std::string& error);

    int ShardOf(const std::string& playerId) const;
    std::string StreamKey(int shard) const;

private:
    // One analytics line, reduced to what is kept: kind, name, value and the day it counts for.
    struct Entry {
        std::string kind, name, value, day;
    };
    static bool ReadLine(const std::string& line, int64_t now, Entry& out);
    bool EnsureGroup(int shard, std::string& error);
    // Folds and acknowledges stream entries ([id, [field, value, ...]] each).
    bool Fold(int shard, const std::vector<RedisValue>& entries, std::string& error);
    bool FoldShard(RedisConnection& connection, int shard, int blockMs, std::string& error);
    bool ClaimStale(int shard, const std::string& consumer, std::string& error);

    RedisPool& redis;
    Settings settings;
    std::string consumerName;
};

}  // namespace blendrix::server
