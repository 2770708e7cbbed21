#pragma once

#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// Picture files from the asset folder, loaded once through SDL_image. A file
// that cannot be loaded is reported once and then stays absent. Names of
// RuntimeTextures are served from there.
class SdlImageCache {
public:
    SdlImageCache(SDL_Renderer* renderer, std::string assetDir);
    SdlImageCache(const SdlImageCache&) = delete;
    SdlImageCache& operator=(const SdlImageCache&) = delete;
    ~SdlImageCache();

    // Null when missing.
    SDL_Texture* Get(const std::string& path);

private:
    SDL_Texture* GetRuntime(const std::string& name);

    SDL_Renderer* renderer;
    std::string assetDir;
    std::unordered_map<std::string, SDL_Texture*> textures;
};

}  // namespace engine
