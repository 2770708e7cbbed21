/*
 * Sorts preference keys by exact name, by prefix, or by being a short number. TypeOf tells text
 * from whole numbers and gives nothing for an unknown key, while RangeOf gives limits to counts
 * alone. GameData clamps by those limits, so a new counter has to be listed among the counts here
 * to be kept in range.
 */
#include "data/PreferenceKeys.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace blendrix {

namespace {

constexpr std::string_view TEXT_KEYS[] = {"currentSkin", "gameDataClassic", "gameDataTime"};

// Counts: what can only grow from 0.
constexpr std::string_view COUNT_KEYS[] = {
    "diamond", "Hammer",        "Spanner",      "highscoreClassic", "highscoreTime",
    "session", "skinsUnlocked", "bannerClicks", "intersClicks",     "vidClicks",
};

constexpr std::string_view INT_KEYS[] = {
    "mode",
    "finishTutorial",
    "mute",
    "vibrate",
    "isLoginLB",
    "rate",
    "activeNoti",
    "ShouldShowPauseRedCircle",
    "infUpdate",
    "timeModeUnlocked",
    // The desktop window, as the player left it.
    "windowWidth",
    "windowHeight",
    "windowX",
    "windowY",
    "fullscreen",
};

// Per-item keys: the prefix followed directly by the skin's ID.
constexpr std::string_view INT_PREFIXES[] = {"unlockedSkin", "newUnlockedSkin"};
constexpr std::string_view COUNT_PREFIXES[] = {"watchedVideo"};

template <std::size_t N>
bool Listed(const std::string_view (&keys)[N], const std::string& key) {
    return std::find(std::begin(keys), std::end(keys), key) != std::end(keys);
}

template <std::size_t N>
bool Prefixed(const std::string_view (&prefixes)[N], const std::string& key) {
    return std::any_of(std::begin(prefixes), std::end(prefixes), [&](std::string_view prefix) {
        // Something must follow the prefix: \"watchedVideo\" alone names no skin and is not
        // matched.
        return key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0;
    });
}

// The count of each block value made, under its decimal index.
bool IsBlockCount(const std::string& key) {
    // \"7\" and \"10\" pass, \"100\" does not. The empty test is needed because all_of is true for
    // an empty key.
    return !key.empty() && key.size() <= 2 &&
           std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool IsCount(const std::string& key) {
    return Listed(COUNT_KEYS, key) || Prefixed(COUNT_PREFIXES, key) || IsBlockCount(key);
}

}  // namespace

std::optional<PreferenceKeys::Type> PreferenceKeys::TypeOf(const std::string& key) {
    if (Listed(TEXT_KEYS, key))
        return Type::Text;
    // Counts are whole numbers too, so a key added to the count lists needs no second entry in
    // INT_KEYS.
    if (Listed(INT_KEYS, key) || Prefixed(INT_PREFIXES, key) || IsCount(key))
        return Type::Int;
    return std::nullopt;
}

std::optional<PreferenceKeys::Range> PreferenceKeys::RangeOf(const std::string& key) {
    if (IsCount(key))
        return Range{};
    // Other whole numbers and text have no limits, so GameData returns a stored windowX of -200
    // unchanged.
    return std::nullopt;
}

}  // namespace blendrix
