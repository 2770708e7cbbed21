/*
 * Hands out textures by name, making each on first request and keeping it in one map. Get sends
 * run-time names to GetRuntime and loads other names from the asset folder. A failure is stored as
 * a null texture, so later requests neither retry nor warn again. The cache owns its textures, and
 * callers only borrow the pointers.
 */
#include "platform/sdl/SdlImageCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/Log.h"
#include "engine/picture/RuntimeTextures.h"

namespace engine {

SdlImageCache::SdlImageCache(SDL_Renderer* renderer, std::string assetDir)
    : renderer(renderer), assetDir(std::move(assetDir)) {}

// Textures belong to their renderer, so the cache has to be destroyed before the renderer is.
SdlImageCache::~SdlImageCache() {
    for (auto& [path, texture] : textures) {
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
    }
}

SDL_Texture* SdlImageCache::Get(const std::string& path) {
    if (RuntimeTextures::IsRuntimeName(path))
        return GetRuntime(path);
    auto it = textures.find(path);
    if (it != textures.end())
        return it->second;
    SDL_Texture* texture = nullptr;
    // Any name containing two dots in a row is refused, even inside a file name such as a..png, so
    // a path cannot climb out of the asset folder.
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

// A picture made at run time becomes a texture when first drawn; once its picture is
// gone the texture goes too.
SDL_Texture* SdlImageCache::GetRuntime(const std::string& name) {
    const DecodedPicture* picture = RuntimeTextures::Find(name);
    auto it = textures.find(name);
    if (picture == nullptr) {
        if (it != textures.end()) {
            if (it->second != nullptr)
                SDL_DestroyTexture(it->second);
            // Forgetting the entry lets a later picture of the same name get a fresh texture. A
            // stored failure is cleared in the same way.
            textures.erase(it);
        }
        return nullptr;
    }
    // Pixels are uploaded once; while the entry exists, a changed picture under the same name does
    // not alter the texture.
    if (it != textures.end())
        return it->second;
    SDL_Texture* texture = nullptr;
    const size_t expected =
        static_cast<size_t>(picture->width) * static_cast<size_t>(picture->height) * 4;
    // SDL_UpdateTexture reads height rows of width * 4 bytes without knowing the buffer's size, so
    // the buffer must match exactly: a 2 x 3 picture needs 24 bytes.
    if (picture->width > 0 && picture->height > 0 && picture->rgba.size() == expected) {
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                    picture->width, picture->height);
    }
    if (texture == nullptr) {
        Log::Warning("cannot make a texture of " + name);
    } else {
        SDL_UpdateTexture(texture, nullptr, picture->rgba.data(), picture->width * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    textures.emplace(name, texture);
    return texture;
}

}  // namespace engine
