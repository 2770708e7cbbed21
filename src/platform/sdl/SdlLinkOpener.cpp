#include "platform/sdl/SdlLinkOpener.h"

#include <SDL2/SDL.h>

#include "engine/Log.h"

namespace engine {

bool SdlLinkOpener::Open(const std::string& url) {
    // The handler runs outside the game, so an address with a NUL or no scheme is refused here.
    if (url.empty() || url.find('\0') != std::string::npos || url.find(':') == std::string::npos) {
        Log::Warning("Not an address to open: \"" + url + "\"");
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Warning("Cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
