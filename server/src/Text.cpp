/*
 * Turns incoming text into checked values: display names, JSON bounded in nesting before it is
 * parsed, and UTC days and weeks on Unix seconds. Time stamps go through the day parser, which
 * prints its result again to test it, and week numbers rest on division that rounds down. Nothing
 * is kept between calls, and malformed input comes back as an empty optional or a discarded value.
 */
#include "Text.h"

#include <charconv>
#include <ctime>
#include <nlohmann/json.hpp>

namespace blendrix::server {

namespace {

// One code point from `s` at `i`; false for a byte sequence that is not UTF-8.
bool NextCodePoint(std::string_view s, std::size_t& i, uint32_t& cp, std::size_t& length) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        cp = b0;
        length = 1;
    } else if ((b0 & 0xE0) == 0xC0) {
        cp = b0 & 0x1F;
        length = 2;
    } else if ((b0 & 0xF0) == 0xE0) {
        cp = b0 & 0x0F;
        length = 3;
    } else if ((b0 & 0xF8) == 0xF0) {
        cp = b0 & 0x07;
        length = 4;
    } else {
        return false;
    }
    if (i + length > s.size())
        return false;
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80)
            return false;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Indexed by length, this refuses encodings longer than needed: C0 80 decodes to 0 in two
    // bytes, below 0x80. Surrogates and values past U+10FFFF fail too.
    static constexpr uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < shortest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return false;
    // Moves only on success, so a failed call leaves the index at the bad sequence.
    i += length;
    return true;
}

// Beyond control characters this covers line separators, direction embeddings, overrides and
// isolates, and the byte order mark.
bool IsDropped(uint32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) || cp == 0xFEFF;
}

bool Digits(std::string_view s, std::size_t at, std::size_t count, int& out) {
    if (at + count > s.size())
        return false;
    const auto [ptr, ec] = std::from_chars(s.data() + at, s.data() + at + count, out);
    // The whole field must be used up: "1x" parses as 1 but leaves ptr one short, so it fails.
    return ec == std::errc() && ptr == s.data() + at + count;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years run from March, which puts the leap day last. 1970-01-01 counts as year 1969: era 4,
    // yoe 369, doy 306, doe 135080, and 584388 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Rounds down where C++ rounds toward zero, so times before 1970 fall in the right week: -1 over 7
// gives -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

}  // namespace

std::optional<std::string> Text::CleanName(std::string_view name) {
    std::string out;
    std::size_t points = 0;
    std::size_t i = 0;
    while (i < name.size()) {
        const std::size_t start = i;
        uint32_t cp = 0;
        std::size_t length = 0;
        if (!NextCodePoint(name, i, cp, length))
            return std::nullopt;
        if (IsDropped(cp))
            continue;
        if (points == MAX_NAME_CODE_POINTS)
            continue;  // still read to the end: the rest must be UTF-8 too
        out.append(name.substr(start, length));
        ++points;
    }
    // Trimming follows the cap, so leading blanks use up code points. A name with nothing left
    // gives an empty string, not nullopt.
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    out = out.substr(first, out.find_last_not_of(' ') - first + 1);
    return out;
}

// Brackets inside strings do not count. With maxDepth 1, "[[1]]" fails at its second bracket. True
// does not mean valid JSON: pairing is left to the parser.
bool Text::DepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth)
                return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

nlohmann::json Text::ParseJson(std::string_view text, int maxDepth) {
    if (!DepthWithin(text, maxDepth))
        return nlohmann::json::value_t::discarded;
    // The last argument turns parse exceptions off, so bad syntax and excess depth both reach the
    // caller as a discarded value.
    return nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
}

std::string Text::Day(int64_t unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    gmtime_r(&t, &utc);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &utc);
    return text;
}

std::optional<int64_t> Text::ParseDay(std::string_view day) {
    int y = 0, m = 0, d = 0;
    if (day.size() != 10 || day[4] != '-' || day[7] != '-' || !Digits(day, 0, 4, y) ||
        !Digits(day, 5, 2, m) || !Digits(day, 8, 2, d))
        return std::nullopt;
    if (m < 1 || m > 12 || d < 1 || d > 31)
        return std::nullopt;
    // 2026-02-31 passes the range checks but lands on 2026-03-03.
    const int64_t days = DaysFromCivil(y, m, d);
    // 31 February and the like: the date must come back as given.
    if (Day(days * 86400) != day)
        return std::nullopt;
    return days * 86400;
}

std::optional<int64_t> Text::ParseTime(std::string_view stamp) {
    if (stamp.size() < 19 || stamp[10] != 'T' || stamp[13] != ':' || stamp[16] != ':')
        return std::nullopt;
    const auto day = ParseDay(stamp.substr(0, 10));
    int h = 0, min = 0, s = 0;
    // Second 60 admits a leap second: 23:59:60 becomes the next midnight. Text after the seconds
    // is ignored.
    if (!day || !Digits(stamp, 11, 2, h) || !Digits(stamp, 14, 2, min) ||
        !Digits(stamp, 17, 2, s) || h > 23 || min > 59 || s > 60)
        return std::nullopt;
    return *day + h * 3600 + min * 60 + s;
}

int64_t Text::WeekIndex(int64_t unixSeconds) {
    // 1970-01-01 was a Thursday: its week began three days before.
    return FloorDiv(FloorDiv(unixSeconds, 86400) + 3, 7);
}

// Gives the Monday that opens a week: index 1 is (7 - 3) * 86400 = 345600, 1970-01-05, which
// WeekIndex maps back to 1.
int64_t Text::WeekStart(int64_t weekIndex) {
    return (weekIndex * 7 - 3) * 86400;
}

}  // namespace blendrix::server
