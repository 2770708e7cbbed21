/*
 * Stores, checks and serves configuration values held as JSON text in one Redis hash. Writing and
 * reading share one check: Set stores what Canonical produces, and List passes each stored value
 * through Canonical again before returning it. Document builds on List, joining the accepted pairs
 * into one JSON object and hashing that into an entity tag. Failures return false with a text in
 * `error`, whether the table, the connection or Redis refused.
 */
#include "RemoteValues.h"

#include <nlohmann/json.hpp>

#include "Redis.h"
#include "Secrets.h"
#include "Text.h"
#include "services/RemoteValueTable.h"

namespace blendrix::server {

namespace {

// What a stored JSON value reads as, the way the game's service views read text.
bool StoredText(const nlohmann::json& value, std::string& out) {
    // Brings a stored value back to plain text, so List can check it the way Set's input is
    // checked. Strings lose their quotes and numbers keep their JSON spelling; null, arrays and
    // objects are refused.
    if (value.is_string())
        out = value.get<std::string>();
    else if (value.is_boolean())
        out = value.get<bool>() ? "true" : "false";
    else if (value.is_number())
        out = value.dump();
    else
        return false;
    return true;
}

}  // namespace

// The JSON is made from the typed result of the check and not from `text` itself, so it holds a
// number, a boolean or a quoted string according to the checked type.
bool RemoteValues::Canonical(const std::string& key, const std::string& text, std::string& json,
                             std::string& error) {
    const RemoteValueRule* rule = RemoteValueTable::Find(key);
    if (rule == nullptr) {
        error = "the game reads no remote value '" + key + "'";
        return false;
    }
    const auto checked = RemoteValueTable::Check(*rule, text, error);
    if (!checked)
        return false;
    nlohmann::json value;
    switch (checked->type) {
        case RemoteValueType::Integer:
            value = checked->integer;
            break;
        case RemoteValueType::Real:
            value = checked->real;
            break;
        case RemoteValueType::Bool:
            value = checked->boolean;
            break;
        case RemoteValueType::Text:
            value = checked->text;
            break;
    }
    // Text that is not UTF-8 cannot travel in JSON.
    try {
        json = value.dump();
    } catch (const nlohmann::json::exception&) {
        error = key + " takes UTF-8 text";
        return false;
    }
    return true;
}

bool RemoteValues::Set(const std::string& key, const std::string& text, std::string& error) {
    std::string json;
    if (!Canonical(key, text, json, error))
        return false;
    RedisValue reply;
    // HSET answers 1 for a new field and 0 for an overwritten one; both are successes, so only an
    // Error value counts as failure.
    if (!redis.Run({"HSET", KEY, key, json}, reply, error))
        return false;
    if (reply.IsError()) {
        error = reply.text;
        return false;
    }
    return true;
}

// A key outside the table is refused, but removing a known key that is not set succeeds, because
// HDEL then answers 0 and not an error.
bool RemoteValues::Unset(const std::string& key, std::string& error) {
    if (RemoteValueTable::Find(key) == nullptr) {
        error = "the game reads no remote value '" + key + "'";
        return false;
    }
    RedisValue reply;
    if (!redis.Run({"HDEL", KEY, key}, reply, error))
        return false;
    if (reply.IsError()) {
        error = reply.text;
        return false;
    }
    return true;
}

bool RemoteValues::List(std::vector<std::pair<std::string, std::string>>& values,
                        std::vector<std::string>& skipped, std::string& error) {
    RedisValue reply;
    if (!redis.Run({"HGETALL", KEY}, reply, error))
        return false;
    if (reply.kind != RedisValue::Kind::Array) {
        error = reply.IsError() ? reply.text : "unexpected answer";
        return false;
    }
    std::vector<std::pair<std::string, std::string>> stored;
    // HGETALL answers a flat list of field, value, field, value. The `i + 1` bound keeps the last
    // step from reading past the end.
    for (std::size_t i = 0; i + 1 < reply.items.size(); i += 2)
        stored.emplace_back(reply.items[i].text, reply.items[i + 1].text);
    // Going through the table on the outside gives its order whatever order Redis returns, so
    // equal contents produce the same document and the same tag.
    for (const RemoteValueRule& rule : RemoteValueTable::VALUES) {
        for (const auto& [key, json] : stored) {
            if (key != rule.key)
                continue;
            const nlohmann::json value = Text::ParseJson(json, 1);
            std::string text, canonical, why;
            // The tests run in order: the value must parse, then read as text, then pass the
            // table's check. The reason in `why` is dropped; the caller learns the key only.
            if (value.is_discarded() || !StoredText(value, text) ||
                !Canonical(key, text, canonical, why))
                skipped.push_back(key);
            else
                values.emplace_back(key, canonical);
        }
    }
    // Stored keys the table does not know were never matched above, so they need a pass of their
    // own.
    for (const auto& [key, json] : stored) {
        if (RemoteValueTable::Find(key) == nullptr)
            skipped.push_back(key);
    }
    return true;
}

bool RemoteValues::Document(std::string& body, std::string& etag, std::vector<std::string>& skipped,
                            std::string& error) {
    std::vector<std::pair<std::string, std::string>> values;
    if (!List(values, skipped, error))
        return false;
    body = "{";
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0)
            body += ",";
        // The value is JSON already and goes in as it is, while the key still needs quoting. Two
        // values give {"a":1,"b":true}, and none give {}.
        body += nlohmann::json(values[i].first).dump() + ":" + values[i].second;
    }
    body += "}";
    // The double quotes are part of an entity tag's syntax. 32 of the 64 hex digits are kept.
    etag = "\"" + Secrets::Sha256Hex(body).substr(0, 32) + "\"";
    return true;
}

}  // namespace blendrix::server
