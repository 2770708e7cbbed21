/*
 * Takes batches of analytics lines into sharded Redis streams and turns the event lines into daily
 * counts. Append checks the lines and writes a batch with one script. RunFolder loops until told
 * to stop, getting new entries through FoldShard and abandoned ones through ClaimStale; both hand
 * them to Fold, which counts and acknowledges. Daily adds up the shards' counts for a range of
 * days.
 */
#include "EventInbox.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <thread>

#include "Redis.h"
#include "Secrets.h"
#include "Text.h"

namespace blendrix::server {

namespace {

// ARGV holds the batch memory in seconds, the stream's length limit and the player, then four
// values per line: two lines make 11 arguments, and i takes 4 and 8. SET with NX fails when the
// batch's mark exists, so -1 means a repeat, while 0 means a new batch without a usable line.
const RedisScript APPEND(R"lua(
if not redis.call('SET', KEYS[1], '1', 'NX', 'EX', ARGV[1]) then return -1 end
local n = 0
for i = 4, #ARGV, 4 do
  redis.call('XADD', KEYS[2], 'MAXLEN', '~', ARGV[2], '*', 'player', ARGV[3],
             'kind', ARGV[i], 'name', ARGV[i + 1], 'value', ARGV[i + 2], 'day', ARGV[i + 3])
  n = n + 1
end
return n
)lua");

constexpr int64_t STATS_KEEP_SECONDS = 400 * 86400;
constexpr int64_t OLDEST_EVENT_SECONDS = 30 * 86400;
constexpr std::size_t MAX_NAME_BYTES = 100;
constexpr std::size_t MAX_VALUE_BYTES = 4096;
// Has to exceed the time a live server needs from reading entries to committing them, or another
// server would claim and count entries still in work.
constexpr int CLAIM_IDLE_MS = 60000;
constexpr int READ_COUNT = 256;

// Counts bytes, not characters, and lets bytes from 0x80 up through, so UTF-8 names pass while
// tabs, newlines and DEL do not.
bool PlainName(const std::string& name) {
    if (name.empty() || name.size() > MAX_NAME_BYTES)
        return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

std::string Field(const RedisValue& fields, const char* name) {
    for (std::size_t i = 0; i + 1 < fields.items.size(); i += 2) {
        if (fields.items[i].text == name)
            return fields.items[i + 1].text;
    }
    return {};
}

}  // namespace

// Servers have to agree on the shard count: with another count a player may land in another
// stream, where the marks of batches already taken are not found.
int EventInbox::ShardOf(const std::string& playerId) const {
    if (settings.shards <= 1)
        return 0;
    uint32_t h = 2166136261u;  // FNV-1a: stable across servers and builds
    for (unsigned char c : playerId)
        h = (h ^ c) * 16777619u;
    // The modulo is taken unsigned, since a hash of 2^31 or more would turn negative as an int and
    // give a negative shard.
    return static_cast<int>(h % static_cast<uint32_t>(settings.shards));
}

std::string EventInbox::StreamKey(int shard) const {
    return "events:{s" + std::to_string(shard) + "}";
}

// False means the line is to be skipped; `out` may be half filled by then, so it is used only
// after true.
bool EventInbox::ReadLine(const std::string& line, int64_t now, Entry& out) {
    if (line.size() > MAX_LINE_BYTES)
        return false;
    const nlohmann::json doc = Text::ParseJson(line);
    if (!doc.is_object() || !doc.contains("kind") || !doc["kind"].is_string())
        return false;
    out = {};
    out.kind = doc["kind"].get<std::string>();
    const auto text = [&](const char* key) {
        auto it = doc.find(key);
        return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    if (out.kind == "event") {
        out.name = text("name");
        if (!PlainName(out.name))
            return false;
        auto params = doc.find("params");
        out.value = params != doc.end() && params->is_object() ? params->dump() : "{}";
    } else if (out.kind == "user_property") {
        out.name = text("name");
        out.value = text("value");
        if (!PlainName(out.name))
            return false;
    } else if (out.kind == "user_id") {
        // The device's id is not kept: a one-way tag still tells installs apart.
        out.value = Secrets::Sha256Hex(text("value")).substr(0, 32);
    } else if (out.kind == "collection") {
        auto enabled = doc.find("enabled");
        if (enabled == doc.end() || !enabled->is_boolean())
            return false;
        out.value = enabled->get<bool>() ? "true" : "false";
    } else {
        return false;
    }
    if (out.value.size() > MAX_VALUE_BYTES)
        return false;
    // An event counts on the day it happened when its stamp is believable, else on the
    // day it arrived (headless runs stamp nothing).
    int64_t when = now;
    // With now at noon on 31 March, a stamp from 5 March counts on 5 March, but one from 20
    // February (over 30 days back) or 2 April (over a day ahead) counts on 31 March.
    if (const auto stamp = Text::ParseTime(text("time"));
        stamp && *stamp >= now - OLDEST_EVENT_SECONDS && *stamp <= now + 86400)
        when = *stamp;
    out.day = Text::Day(when);
    return true;
}

// A bad line costs only itself: three lines with one bad give accepted 2 and skipped 1. After
// false it can be open whether the batch was written; sending it again under the same id settles
// that.
bool EventInbox::Append(const std::string& playerId, const std::string& batchId,
                        const std::vector<std::string>& lines, int64_t now, Taken& taken,
                        std::string& error) {
    taken = {};
    const int shard = ShardOf(playerId);
    const std::string stream = StreamKey(shard);
    std::vector<std::string> args{std::to_string(settings.batchMemorySeconds),
                                  std::to_string(settings.streamMaxLength), playerId};
    for (const std::string& line : lines) {
        Entry entry;
        if (!ReadLine(line, now, entry)) {
            ++taken.skipped;
            continue;
        }
        args.push_back(std::move(entry.kind));
        args.push_back(std::move(entry.name));
        args.push_back(std::move(entry.value));
        args.push_back(std::move(entry.day));
    }
    RedisValue reply;
    // Both keys carry the stream's {s<n>} tag, as a script on Redis Cluster needs its keys in one
    // slot. The mark includes the player's id, so two players may use the same batch id.
    if (!redis.RunScript(APPEND, {stream + ":b:" + playerId + ":" + batchId, stream}, args, reply,
                         error))
        return false;
    if (reply.kind != RedisValue::Kind::Integer) {
        error = reply.IsError() ? reply.text : "unexpected answer to a batch";
        return false;
    }
    if (reply.integer < 0) {
        taken.duplicate = true;
        taken.skipped = 0;
        return true;
    }
    taken.accepted = reply.integer;
    return true;
}

// Can be repeated at any time, as BUSYGROUP only says the group exists. Starting at 0 lets a new
// group read entries appended before it was made, and MKSTREAM covers a shard that has had no
// batch yet.
bool EventInbox::EnsureGroup(int shard, std::string& error) {
    RedisValue reply;
    if (!redis.Run({"XGROUP", "CREATE", StreamKey(shard), GROUP, "0", "MKSTREAM"}, reply, error))
        return false;
    if (reply.IsError() && reply.text.rfind("BUSYGROUP", 0) != 0) {
        error = reply.text;
        return false;
    }
    return true;
}

// Adds up in memory first, so three events of one name and day cost a single HINCRBY of 3. Entries
// of other kinds or with an unreadable day are acknowledged uncounted, or they would stay pending
// and be claimed again and again. After false the entries are left for ClaimStale.
bool EventInbox::Fold(int shard, const std::vector<RedisValue>& entries, std::string& error) {
    if (entries.empty())
        return true;
    const std::string stream = StreamKey(shard);
    std::map<std::pair<std::string, std::string>, int64_t> counts;
    RedisCommand ack{"XACK", stream, GROUP};
    for (const RedisValue& entry : entries) {
        if (entry.kind != RedisValue::Kind::Array || entry.items.empty())
            continue;
        ack.push_back(entry.items[0].text);
        if (entry.items.size() < 2 || entry.items[1].kind != RedisValue::Kind::Array)
            continue;  // trimmed away before it was folded
        const RedisValue& fields = entry.items[1];
        const std::string day = Field(fields, "day");
        if (Field(fields, "kind") == "event" && Text::ParseDay(day))
            ++counts[{day, Field(fields, "name")}];
    }
    std::vector<RedisCommand> commands{{"MULTI"}};
    std::map<std::string, bool> days;
    for (const auto& [key, count] : counts) {
        const std::string statsKey = "stats:{s" + std::to_string(shard) + "}:" + key.first;
        commands.push_back({"HINCRBY", statsKey, key.second, std::to_string(count)});
        days[statsKey] = true;
    }
    // Each fold starts the lifetime anew, so a day's hash expires 400 days after the last event
    // folded into it.
    for (const auto& [statsKey, unused] : days)
        commands.push_back({"EXPIRE", statsKey, std::to_string(STATS_KEEP_SECONDS)});
    // The command starts with three words; without an id behind them Redis would reject it and
    // abort the transaction.
    if (ack.size() > 3)
        commands.push_back(ack);
    commands.push_back({"EXEC"});
    std::vector<RedisValue> replies;
    if (!redis.Pipeline(commands, replies, error))
        return false;
    // The replies before this one only confirm queueing; an array from EXEC shows that the
    // transaction ran.
    const RedisValue& exec = replies.back();
    if (exec.kind != RedisValue::Kind::Array) {
        error = exec.IsError() ? exec.text : "the fold's transaction did not run";
        return false;
    }
    return true;
}

// Asks with ">" for entries no consumer has been given yet, so what a failed Fold left pending
// does not come back here.
bool EventInbox::FoldShard(RedisConnection& connection, int shard, int blockMs,
                           std::string& error) {
    RedisValue reply;
    if (!connection.Run(
            {"XREADGROUP", "GROUP", GROUP, consumerName, "COUNT", std::to_string(READ_COUNT),
             "BLOCK", std::to_string(blockMs), "STREAMS", StreamKey(shard), ">"},
            reply, error))
        return false;
    if (reply.IsError()) {
        // The stream was deleted under us: make the group again.
        if (reply.text.rfind("NOGROUP", 0) == 0)
            return EnsureGroup(shard, error);
        error = reply.text;
        return false;
    }
    if (reply.kind != RedisValue::Kind::Array || reply.items.empty())
        return true;  // nothing new in time
    const RedisValue& streamReply = reply.items[0];
    if (streamReply.items.size() < 2)
        return true;
    return Fold(shard, streamReply.items[1].items, error);
}

// Follows XAUTOCLAIM's cursor until it returns to 0-0. This server's own entries qualify too once
// they have been idle long enough. The round limit keeps a long backlog from holding up new
// events: one call handles at most 100 * 256 = 25600 entries, and a later call goes on with the
// rest.
bool EventInbox::ClaimStale(int shard, const std::string& consumer, std::string& error) {
    std::string cursor = "0-0";
    for (int round = 0; round < 100; ++round) {
        RedisValue reply;
        if (!redis.Run({"XAUTOCLAIM", StreamKey(shard), GROUP, consumer,
                        std::to_string(CLAIM_IDLE_MS), cursor, "COUNT", std::to_string(READ_COUNT)},
                       reply, error))
            return false;
        if (reply.kind != RedisValue::Kind::Array || reply.items.size() < 2) {
            error = reply.IsError() ? reply.text : "unexpected answer to a claim";
            return false;
        }
        if (!Fold(shard, reply.items[1].items, error))
            return false;
        cursor = reply.items[0].text;
        if (cursor == "0-0")
            return true;
    }
    return true;
}

void EventInbox::RunFolder(const std::atomic<bool>& stop, const std::string& consumer) {
    // FoldShard reads under this name, so it is set before the loop.
    consumerName = consumer;
    using Clock = std::chrono::steady_clock;
    auto nextClaim = Clock::now();
    bool groupsReady = false;
    // Shares about half a second among the shards: one waits 500 ms, four wait 125 ms each. The
    // floor of 50 ms keeps many idle shards from being polled in a rush.
    const int blockMs = std::max(50, 500 / std::max(1, settings.shards));
    std::string lastError;
    std::unique_ptr<RedisConnection> blocking;  // a blocking read would hold a pooled one
    while (!stop.load()) {
        std::string error;
        bool ok = true;
        if (!blocking || blocking->Broken()) {
            blocking = RedisConnection::Open(redis.Address(), error);
            ok = blocking != nullptr;
        }
        if (ok && !groupsReady) {
            for (int s = 0; s < settings.shards && ok; ++s)
                ok = EnsureGroup(s, error);
            groupsReady = ok;
        }
        if (ok && Clock::now() >= nextClaim) {
            for (int s = 0; s < settings.shards && ok; ++s)
                ok = ClaimStale(s, consumer, error);
            nextClaim = Clock::now() + std::chrono::seconds(30);
        }
        for (int s = 0; s < settings.shards && ok && !stop.load(); ++s)
            ok = FoldShard(*blocking, s, blockMs, error);
        // The first failure skips the rest of the pass. Its text is printed once until it changes
        // or a pass succeeds, and the groups are ensured again in case Redis came back without
        // them.
        if (!ok) {
            if (error != lastError)
                std::fprintf(stderr, "event folder: %s; trying again\n", error.c_str());
            lastError = error;
            groupsReady = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        } else {
            lastError.clear();
        }
    }
}

// Both ends are included, and the sums are added to what `counts` already holds. Three days on
// four shards make 12 commands, with days[i] naming the day that replies[i] answers for. A day
// without events gets no entry.
bool EventInbox::Daily(int64_t fromDay, int64_t toDay, Counts& counts, std::string& error) {
    std::vector<RedisCommand> commands;
    std::vector<std::string> days;
    for (int64_t t = fromDay; t <= toDay; t += 86400) {
        const std::string day = Text::Day(t);
        for (int s = 0; s < settings.shards; ++s) {
            commands.push_back({"HGETALL", "stats:{s" + std::to_string(s) + "}:" + day});
            days.push_back(day);
        }
    }
    std::vector<RedisValue> replies;
    if (!redis.Pipeline(commands, replies, error))
        return false;
    for (std::size_t i = 0; i < replies.size(); ++i) {
        const RedisValue& r = replies[i];
        for (std::size_t k = 0; k + 1 < r.items.size(); k += 2) {
            int64_t n = 0;
            if (RedisInteger(r.items[k + 1], n))
                counts[days[i]][r.items[k].text] += n;
        }
    }
    return true;
}

}  // namespace blendrix::server
