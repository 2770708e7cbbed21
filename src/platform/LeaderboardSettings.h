#pragma once

#include <string>

namespace blendrix {

// How the local leaderboard behaves, from --leaderboard or $BLENDRIX_LEADERBOARD:
// "local" (the default) signs in; "refuse" refuses every sign-in; "offline" refuses
// sign-in and reports no network, as a device without a connection would.
enum class LeaderboardMode { Local, RefuseSignIn, Offline };

struct LeaderboardSettings {
    static constexpr const char* ENV_VARIABLE = "BLENDRIX_LEADERBOARD";

    LeaderboardMode mode = LeaderboardMode::Local;
    // Who the local player is on the board: the login name of the user running the game.
    std::string playerId;
    std::string playerName;

    // False for a text that names no mode.
    static bool ParseMode(const std::string& text, LeaderboardMode& out);
    // The command-line value if given, else the environment's (an unknown one is logged
    // and read as "local"), with the local player filled in.
    static LeaderboardSettings Resolve(const std::string& optionValue);
    static std::string LocalPlayerName();
};

}  // namespace blendrix
