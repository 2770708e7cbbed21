#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace blendrix::server {

struct Text {
    static constexpr std::size_t MAX_NAME_CODE_POINTS = 24;
    static constexpr int MAX_JSON_DEPTH = 8;

    // A display name as the board shows it: control and direction-override characters
    // dropped, blanks trimmed, at most MAX_NAME_CODE_POINTS code points. Nothing else is
    // changed. Nullopt for text that is not UTF-8.
    static std::optional<std::string> CleanName(std::string_view name);

    // Parses a JSON document nested at most `maxDepth` deep; a discarded value otherwise
    // (the depth is checked before parsing, so a deep document costs no recursion).
    static nlohmann::json ParseJson(std::string_view text, int maxDepth = MAX_JSON_DEPTH);
    static bool DepthWithin(std::string_view text, int maxDepth);

    // UTC calendar helpers on Unix seconds.
    static std::string Day(int64_t unixSeconds);  // "2026-01-02"
    // Parses "YYYY-MM-DD" to the Unix second of its midnight (UTC).
    static std::optional<int64_t> ParseDay(std::string_view day);
    // Parses the start of an ISO time stamp "YYYY-MM-DDTHH:MM:SS..." (UTC).
    static std::optional<int64_t> ParseTime(std::string_view stamp);
    // Weeks start on Monday 00:00 UTC; the index counts them from the one holding 1970-01-01.
    static int64_t WeekIndex(int64_t unixSeconds);
    static int64_t WeekStart(int64_t weekIndex);
};

}  // namespace blendrix::server
