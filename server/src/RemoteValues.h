#pragma once

#include <string>
#include <utility>
#include <vector>

namespace blendrix::server {

class RedisPool;

// The remote values the game reads, in one Redis hash ("config": key -> the value as JSON).
// Only keys of the game's table with a value of its type and range are kept; a key left
// unset is not served, so the game keeps its own default for it.
class RemoteValues {
public:
    explicit RemoteValues(RedisPool& redis) : redis(redis) {}

    static constexpr const char* KEY = "config";

    // The JSON value `text` stands for, checked against the game's table.
    static bool Canonical(const std::string& key, const std::string& text, std::string& json,
                          std::string& error);

    bool Set(const std::string& key, const std::string& text, std::string& error);
    bool Unset(const std::string& key, std::string& error);
    // Every kept value that still passes the check, in the table's order; a stored value
    // that does not (someone wrote the hash by hand) is reported in `skipped`.
    bool List(std::vector<std::pair<std::string, std::string>>& values,
              std::vector<std::string>& skipped, std::string& error);
    // The document GET /v1/config serves and its entity tag.
    bool Document(std::string& body, std::string& etag, std::vector<std::string>& skipped,
                  std::string& error);

private:
    RedisPool& redis;
};

}  // namespace blendrix::server
