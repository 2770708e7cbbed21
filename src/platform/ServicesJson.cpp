/*
 * Turns game values into JSON request bodies, and reads JSON answers and the kept-scores text back
 * into plain values. The readers share one parser that does not throw, check a value's type before
 * converting it, and fall back to empty text, zero or false. No state is kept between calls.
 * WriteKept and ReadKept are two halves of one format and have to change together.
 */
#include "platform/ServicesJson.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/LeaderboardClient.h"

namespace blendrix {

namespace {

using nlohmann::json;

// With exceptions off, broken text gives a discarded value. That is no object, so the is_object
// test in each reader catches parse failures too.
json Parse(const std::string& body) {
    return json::parse(body, nullptr, false);
}

// By default dump throws on invalid UTF-8; the replace handler writes U+FFFD for the bad bytes
// instead. The indent of -1 keeps the result on one line.
std::string Dump(const json& value) {
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string Text(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// One row of a board; false (and the row left out) when it is none.
bool ReadRow(const json& row, const std::string& ownRowId, LeaderboardEntry& out) {
    if (!row.is_object())
        return false;
    const auto rank = row.find("rank"), score = row.find("score"), name = row.find("name");
    // Each end() test has to stand before its iterator is used. A rank below 1 drops the row,
    // while a negative score is accepted; a number written as 5.0 is no integer here.
    if (rank == row.end() || !rank->is_number_integer() || rank->get<int64_t>() < 1 ||
        score == row.end() || !score->is_number_integer() || name == row.end() ||
        !name->is_string())
        return false;
    out.rank = rank->get<int64_t>();
    out.score = score->get<int64_t>();
    // The cap on the remote name counts bytes, not characters.
    out.playerName = name->get<std::string>().substr(0, 256);
    const auto me = row.find("me");
    // The row flagged `me` takes the caller's id; other rows get an empty one.
    out.playerId = me != row.end() && me->is_boolean() && me->get<bool>() ? ownRowId : "";
    return true;
}

}  // namespace

std::string ServicesJson::Registration(const std::string& name) {
    return Dump(json{{"name", name}});
}

bool ServicesJson::ReadRegistration(const std::string& body, std::string& id, std::string& token) {
    const json answer = Parse(body);
    if (!answer.is_object())
        return false;
    // Both outputs are overwritten even when one turns out empty and the result is false, so they
    // count only on true.
    id = Text(answer, "player");
    token = Text(answer, "token");
    return !id.empty() && !token.empty();
}

std::string ServicesJson::Score(const std::string& mode, int64_t score, double seconds) {
    return Dump(json{{"mode", mode}, {"score", score}, {"seconds", seconds}});
}

int64_t ServicesJson::ReadBest(const std::string& body) {
    const json answer = Parse(body);
    // {"all":{"best":1200}} gives 1200; a best of "1200" or 12.5 gives 0.
    if (!answer.is_object() || !answer.contains("all") || !answer["all"].is_object())
        return 0;
    const json& all = answer["all"];
    auto best = all.find("best");
    return best != all.end() && best->is_number_integer() ? best->get<int64_t>() : 0;
}

bool ServicesJson::ReadBoard(const std::string& body, const std::string& ownRowId,
                             std::size_t maxRows, LeaderboardScores& out, std::size_t& leftOut) {
    const json answer = Parse(body);
    if (!answer.is_object() || !answer.contains("rows") || !answer["rows"].is_array())
        return false;
    for (const json& row : answer["rows"]) {
        // Rows already in `out` count towards the limit. Those past it are not read, nor counted
        // in `leftOut`.
        if (out.entries.size() >= maxRows)
            break;
        LeaderboardEntry entry;
        if (ReadRow(row, ownRowId, entry))
            out.entries.push_back(std::move(entry));
        else
            ++leftOut;
    }
    LeaderboardEntry me;
    if (answer.contains("me") && ReadRow(answer["me"], ownRowId, me)) {
        // This row is the player's by its position in the answer, so it gets the id whatever its
        // own `me` flag says.
        me.playerId = ownRowId;
        out.player = me;
    }
    return true;
}

std::string ServicesJson::ErrorMessage(const std::string& body, const std::string& otherwise) {
    const json answer = Parse(body);
    const std::string message = answer.is_object() ? Text(answer, "message") : std::string();
    return message.empty() ? otherwise : message.substr(0, 300);
}

std::string ServicesJson::Batch(const std::string& id, const std::vector<std::string>& lines) {
    return Dump(json{{"batch", id}, {"lines", lines}});
}

std::string ServicesJson::WriteKept(const std::string& owner,
                                    const std::map<std::string, KeptScore>& kept) {
    json doc = json::object();
    if (!owner.empty())
        doc["player"] = owner;
    // Modes sit beside the owner at the top level, as in
    // {"player":"p1","m":{"best":900,"pending":0,"seconds":0.0}}, so no mode may be named
    // "player".
    for (const auto& [mode, k] : kept)
        doc[mode] = {{"best", k.best}, {"pending", k.pending}, {"seconds", k.seconds}};
    return Dump(doc);
}

bool ServicesJson::ReadKept(const std::string& text, const std::vector<std::string>& modes,
                            std::string& owner, std::map<std::string, KeptScore>& kept) {
    const json doc = Parse(text);
    if (!doc.is_object())
        return false;
    owner = Text(doc, "player");
    // Only the listed modes are looked up. One that is skipped leaves an entry already in `kept`
    // as it was.
    for (const std::string& mode : modes) {
        auto it = doc.find(mode);
        if (it == doc.end() || !it->is_object())
            continue;
        const auto number = [&](const char* key) -> int64_t {
            auto v = it->find(key);
            // A negative count reads as 0, which for `pending` means nothing to post.
            return v != it->end() && v->is_number_integer() ? std::max<int64_t>(0, *v) : 0;
        };
        KeptScore k;
        k.best = number("best");
        k.pending = number("pending");
        auto seconds = it->find("seconds");
        if (seconds != it->end() && seconds->is_number() && std::isfinite(seconds->get<double>()))
            k.seconds = std::max(0.0, seconds->get<double>());
        kept[mode] = k;
    }
    return true;
}

}  // namespace blendrix
