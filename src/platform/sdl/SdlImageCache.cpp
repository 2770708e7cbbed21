#include "platform/sdl/SdlImageCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/Log.h"

namespace engine {

SdlImageCache::SdlImageCache(SDL_Renderer* renderer, std::string assetDir)
    : renderer(renderer), assetDir(std::move(assetDir)) {}

SdlImageCache::~SdlImageCache() {
    for (auto& [path, texture] : textures) {
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
    }
}

SDL_Texture* SdlImageCache::Get(const std::string& path) {
    auto it = textures.find(path);
    if (it != textures.end())
        return it->second;
    SDL_Texture* texture = nullptr;
    if (path.empty() || path.find("..") != std::string::npos) {
        Log::Warning("texture path refused: '" + path + "'");
    } else {
        const std::string full = assetDir + "/" + path;
        texture = IMG_LoadTexture(renderer, full.c_str());
        if (texture == nullptr)
            Log::Warning("cannot load texture " + full + " (" + IMG_GetError() + ")");
        else
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    textures.emplace(path, texture);
    return texture;
}

}  // namespace engine
