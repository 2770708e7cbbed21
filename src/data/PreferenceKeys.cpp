#include "data/PreferenceKeys.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace blendrix {

namespace {

constexpr std::string_view TEXT_KEYS[] = {"currentSkin", "gameDataClassic", "gameDataTime"};

constexpr std::string_view INT_KEYS[] = {
    "mode",           "highscoreTime",    "highscoreClassic",
    "finishTutorial", "diamond",          "Hammer",
    "Spanner",        "skinsUnlocked",    "mute",
    "vibrate",        "isLoginLB",        "rate",
    "activeNoti",     "session",          "bannerClicks",
    "intersClicks",   "vidClicks",        "ShouldShowPauseRedCircle",
    "infUpdate",      "timeModeUnlocked",
    // The desktop window, as the player left it.
    "windowWidth",    "windowHeight",     "windowX",
    "windowY",        "fullscreen",
};

// Per-item keys: the prefix followed directly by the skin's ID.
constexpr std::string_view INT_PREFIXES[] = {"unlockedSkin", "newUnlockedSkin", "watchedVideo"};

}  // namespace

std::optional<PreferenceKeys::Type> PreferenceKeys::TypeOf(const std::string& key) {
    if (std::find(std::begin(TEXT_KEYS), std::end(TEXT_KEYS), key) != std::end(TEXT_KEYS))
        return Type::Text;
    if (std::find(std::begin(INT_KEYS), std::end(INT_KEYS), key) != std::end(INT_KEYS))
        return Type::Int;
    for (std::string_view prefix : INT_PREFIXES) {
        if (key.size() > prefix.size() && key.compare(0, prefix.size(), prefix) == 0)
            return Type::Int;
    }
    // The count of each block value made, under its decimal index.
    if (!key.empty() && key.size() <= 2 &&
        std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isdigit(c); }))
        return Type::Int;
    return std::nullopt;
}

}  // namespace blendrix
