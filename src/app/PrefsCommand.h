#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace blendrix {

// The preference file inside the data folder; the game and the `prefs` command share it.
std::string PreferenceFilePath(const std::string& dataDir);

// `blendrix prefs list | get KEY | set KEY VALUE | delete KEY` (`args` without "prefs").
// Returns the process status: 0 done, 1 missing key or unusable store, 2 wrong arguments.
int RunPrefsCommand(const std::vector<std::string>& args, const std::string& dataDir,
                    std::ostream& out, std::ostream& err);

}  // namespace blendrix
