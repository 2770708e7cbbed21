#include "platform/RemoteValue.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

namespace blendrix {

namespace {

std::string_view Trimmed(std::string_view s) {
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
    };
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

std::string_view NumberText(std::string_view s) {
    s = Trimmed(s);
    // from_chars refuses a leading '+', which people do type into consoles.
    if (s.size() > 1 && s.front() == '+' && s[1] != '-' && s[1] != '+')
        s.remove_prefix(1);
    return s;
}

// The whole text must be the number: "12abc" is not 12.
bool ParseDouble(std::string_view s, double& out) {
    s = NumberText(s);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
        return false;
    out = value;
    return true;
}

// Whole text is a decimal number whose magnitude is at least `limit` (overflowing
// double or spelled "inf" included). Text that is no number at all is not too large.
bool TooLarge(std::string_view s, double limit) {
    s = NumberText(s);
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (end != s.data() + s.size())
        return false;
    if (ec == std::errc())
        return std::isinf(value) || std::fabs(value) >= limit;
    if (ec != std::errc::result_out_of_range)
        return false;
    // Out of range is overflow or underflow; only a negative exponent or a zero whole
    // part can underflow.
    const size_t e = s.find_first_of("eE");
    if (e != std::string_view::npos)
        return s.substr(e + 1).find('-') == std::string_view::npos;
    const std::string_view whole = s.substr(0, s.find('.'));
    return whole.find_first_of("123456789") != std::string_view::npos;
}

// 2^63 is exact as a double; anything at or beyond it cannot be cast.
constexpr double LONG_LIMIT = 9223372036854775808.0;

}  // namespace

bool RemoteValue::FitsLong() const {
    const std::string_view s = NumberText(text);
    int64_t whole = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
    if (ec == std::errc() && end == s.data() + s.size())
        return true;
    return !TooLarge(s, LONG_LIMIT);
}

bool RemoteValue::FitsDouble() const {
    return !TooLarge(text, std::numeric_limits<double>::infinity());
}

RemoteValue::RemoteValue(std::string text, ValueSource source)
    : text(std::move(text)), source(source) {}

RemoteValue RemoteValue::FromLong(int64_t value) {
    return RemoteValue(std::to_string(value));
}

RemoteValue RemoteValue::FromDouble(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return RemoteValue(ec == std::errc() ? std::string(buffer, end) : std::string("0"));
}

RemoteValue RemoteValue::FromBool(bool value) {
    return RemoteValue(value ? "true" : "false");
}

RemoteValue RemoteValue::FromString(std::string value) {
    return RemoteValue(std::move(value));
}

int64_t RemoteValue::LongValue() const {
    const std::string_view s = NumberText(text);
    int64_t whole = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), whole);
    if (ec == std::errc() && end == s.data() + s.size())
        return whole;
    double real = 0;
    if (!ParseDouble(s, real))
        return 0;
    if (real >= LONG_LIMIT || real < -LONG_LIMIT)
        return 0;
    return static_cast<int64_t>(real);
}

bool RemoteValue::BooleanValue() const {
    std::string lower(Trimmed(text));
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower == "true" || lower == "1" || lower == "yes" || lower == "on";
}

double RemoteValue::DoubleValue() const {
    double value = 0;
    return ParseDouble(text, value) ? value : 0.0;
}

}  // namespace blendrix
