/*
 * Copies SDL's per-user folder path into a string and frees SDL's buffer.
 */
#include "platform/sdl/SdlPaths.h"

#include <SDL.h>

namespace engine {

std::string DefaultDataDir() {
    char* path = SDL_GetPrefPath("Blendrix", "Blendrix");
    if (path == nullptr)
        return {};
    std::string dir(path);
    SDL_free(path);
    return dir;
}

}  // namespace engine
