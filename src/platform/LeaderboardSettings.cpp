/*
 * Turns the option text or the environment variable into a mode and finds a name for the local
 * player. Resolve looks at the environment only when the option is empty, and an unknown text
 * leaves the default mode standing, because ParseMode writes its result only on a match.
 */
#include "platform/LeaderboardSettings.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/Log.h"

namespace blendrix {

bool LeaderboardSettings::ParseMode(const std::string& text, LeaderboardMode& out) {
    if (text == "local")
        out = LeaderboardMode::Local;
    else if (text == "refuse")
        out = LeaderboardMode::RefuseSignIn;
    else if (text == "offline")
        out = LeaderboardMode::Offline;
    else
        return false;
    return true;
}

LeaderboardSettings LeaderboardSettings::Resolve(const std::string& optionValue) {
    LeaderboardSettings settings;
    std::string text = optionValue;
    if (text.empty()) {
        if (const char* env = std::getenv(ENV_VARIABLE); env != nullptr)
            text = env;
    }
    if (!text.empty() && !ParseMode(text, settings.mode)) {
        engine::Log::Warning(std::string(ENV_VARIABLE)
                                 .append(" is 'local', 'refuse' or 'offline', not '")
                                 .append(text)
                                 .append("'; the leaderboard signs in as usual"));
    }
    settings.playerName = LocalPlayerName();
    settings.playerId = settings.playerName;
    return settings;
}

std::string LeaderboardSettings::LocalPlayerName() {
    passwd entry{};
    passwd* found = nullptr;
    std::vector<char> buffer(16384);
    // A user without an entry gives a return of 0 and a null `found`, so both are checked. The
    // name points into `buffer`, so it has to be copied into the returned string before the buffer
    // goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_name != nullptr && *found->pw_name != '\0')
        return found->pw_name;
    if (const char* user = std::getenv("USER"); user != nullptr && *user != '\0')
        return user;
    return "Player";
}

}  // namespace blendrix
