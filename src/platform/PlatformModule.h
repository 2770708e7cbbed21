#pragma once

#include <string>
#include <vector>

namespace blendrix {

// The desktop's libraries (SDL with its sound, text and picture libraries, libcurl) and
// the code that uses them (the window, the renderer, the sound, HTTP) are a module of
// their own, opened on the first call that needs one of its entries: a scripted headless
// run uses none of them, and loading the hundred-odd libraries behind them takes longer
// than the run. Where the build links that code straight in (a build without modules),
// the callers find its entries linked and never come here.
class PlatformModule {
public:
    static constexpr const char* FILE_NAME = "blendrix-platform.so";
    // Beside an installed binary: <prefix>/bin/blendrix, <prefix>/lib/blendrix/.
    static constexpr const char* INSTALLED_RELATIVE = "../lib/blendrix";

    // Where the module is looked for, in order, for the binary at `exePath`: its own
    // folder (a build tree), then the installed place.
    static std::vector<std::string> Candidates(const std::string& exePath);
    // The module's entry `name`, the module opened on the first call; null when the
    // module cannot be opened or lacks the entry (the reason is logged once).
    static void* Entry(const char* name);
    // Why the last Entry gave null.
    static std::string LastError();
};

}  // namespace blendrix
