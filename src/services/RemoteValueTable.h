#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace blendrix {

// Every remote value the game reads: its key, the view the game reads it through, the
// range it makes sense in and the in-app default. One table for the game and for the
// operator's `blendrix-server config set`, which refuses what the game could not use.
// Header only and free of the engine, so the server compiles it without the game.
enum class RemoteValueType { Integer, Real, Bool, Text };

struct RemoteValueRule {
    std::string_view key;
    RemoteValueType type;
    // Integer and Real: the closed range. Text: the longest text in bytes (min unused).
    double min;
    double max;
    std::string_view defaultText;
};

// A value that passed the check, in its type.
struct RemoteValueChecked {
    RemoteValueType type = RemoteValueType::Text;
    int64_t integer = 0;
    double real = 0;
    bool boolean = false;
    std::string text;
};

struct RemoteValueTable {
    static constexpr std::size_t MAX_TEXT_BYTES = 64 * 1024;

    // In the order the game registers its defaults.
    // Numbers outside their range keep the in-app default, with a warning: a remote
    // mistake must not hand out a million diamonds or take them away.
    static constexpr std::array<RemoteValueRule, 11> VALUES = {{
        {"AdBreakCooldownTime", RemoteValueType::Integer, 0, 86400, "300"},  // s: up to a day
        {"CanShowSplashAd", RemoteValueType::Bool, 0, 0, "false"},
        {"ShareFreeDiamond", RemoteValueType::Integer, 0, 10000, "250"},  // diamonds a share
        {"BoosterDiscountPercent", RemoteValueType::Real, 0, 1, "0"},
        {"ActiveFromAFKDuration", RemoteValueType::Integer, 0, 3600, "29"},
        {"AFKDuration", RemoteValueType::Integer, 1, 3600, "59"},
        {"NewGame", RemoteValueType::Text, 0, MAX_TEXT_BYTES, ""},
        {"ResetAdbreakTimeAfterRewarded", RemoteValueType::Integer, 0, 1, "0"},
        {"ShouldForceUpdate", RemoteValueType::Bool, 0, 0, "false"},
        {"SkinPrice", RemoteValueType::Text, 0, MAX_TEXT_BYTES, ""},  // {"skin id": price}
        {"MoreGames", RemoteValueType::Text, 0, MAX_TEXT_BYTES, ""},
    }};
    // Each price inside SkinPrice, in diamonds; -1 makes the skin free.
    static constexpr double SKIN_PRICE_MIN = -1;
    static constexpr double SKIN_PRICE_MAX = 1000000;

    static const RemoteValueRule* Find(std::string_view key) {
        for (const RemoteValueRule& rule : VALUES) {
            if (rule.key == key)
                return &rule;
        }
        return nullptr;
    }

    static std::string_view TypeName(RemoteValueType type) {
        switch (type) {
            case RemoteValueType::Integer:
                return "a whole number";
            case RemoteValueType::Real:
                return "a number";
            case RemoteValueType::Bool:
                return "true or false";
            case RemoteValueType::Text:
                return "text";
        }
        return "text";
    }

    // Reads `text` as the rule's type; nullopt with `error` saying why when it does not
    // fit the type or the range.
    static std::optional<RemoteValueChecked> Check(const RemoteValueRule& rule,
                                                   std::string_view text, std::string& error) {
        RemoteValueChecked out;
        out.type = rule.type;
        const auto refuse = [&](const std::string& why) {
            error = std::string(rule.key) + " " + why;
            return std::nullopt;
        };
        const std::string range = "from " + Number(rule.min) + " to " + Number(rule.max);
        switch (rule.type) {
            case RemoteValueType::Integer: {
                int64_t v = 0;
                const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
                if (ec != std::errc() || end != text.data() + text.size() || text.empty())
                    return refuse("takes a whole number, not '" + std::string(text) + "'");
                if (static_cast<double>(v) < rule.min || static_cast<double>(v) > rule.max)
                    return refuse("takes " + range);
                out.integer = v;
                return out;
            }
            case RemoteValueType::Real: {
                double v = 0;
                const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
                if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
                    !std::isfinite(v))
                    return refuse("takes a number, not '" + std::string(text) + "'");
                if (v < rule.min || v > rule.max)
                    return refuse("takes " + range);
                out.real = v;
                return out;
            }
            case RemoteValueType::Bool: {
                const std::string lower = Lower(text);
                if (lower == "true" || lower == "1" || lower == "yes" || lower == "on")
                    out.boolean = true;
                else if (lower == "false" || lower == "0" || lower == "no" || lower == "off")
                    out.boolean = false;
                else
                    return refuse("takes true or false, not '" + std::string(text) + "'");
                return out;
            }
            case RemoteValueType::Text:
                if (static_cast<double>(text.size()) > rule.max)
                    return refuse("takes at most " + Number(rule.max) + " bytes");
                out.text = std::string(text);
                return out;
        }
        return refuse("has an unknown type");
    }

private:
    static std::string Number(double v) {
        if (v == std::floor(v) && std::fabs(v) < 1e15)
            return std::to_string(static_cast<int64_t>(v));
        return std::to_string(v);
    }
    static std::string Lower(std::string_view text) {
        std::string out(text);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        }
        return out;
    }
};

}  // namespace blendrix
