/*
 * Decodes an encoded picture held in memory into tightly packed RGBA bytes. SDL_image detects and
 * reads the format, SDL converts the surface to RGBA32, and the rows are copied into a
 * DecodedPicture. The caller's output is assigned only at the end, so a failed decode leaves it
 * untouched.
 */
#include "platform/sdl/SdlPictureDecoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/picture/DecodedPicture.h"

namespace engine {

namespace {
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;
}  // namespace

bool SdlPictureDecoder::Decode(std::string_view bytes, DecodedPicture& out) {
    // SDL takes the length as an int, so a larger buffer could not be described to it.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT_MAX))
        return false;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw == nullptr)
        return false;
    // The 1 makes SDL_image close the stream, on failure as well, so rw must not be freed here.
    Surface loaded(IMG_Load_RW(rw, 1));
    if (!loaded) {
        Log::Warning(std::string("picture not decoded: ") + IMG_GetError());
        return false;
    }
    Surface rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0)
        return false;
    DecodedPicture picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    const size_t row = static_cast<size_t>(rgba->w) * 4;
    picture.rgba.resize(row * static_cast<size_t>(rgba->h));
    if (SDL_LockSurface(rgba.get()) != 0)
        return false;
    // A surface row may carry padding, so the source steps by pitch and the target by width * 4.
    const auto* pixels = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(picture.rgba.data() + row * static_cast<size_t>(y),
                    pixels + static_cast<size_t>(rgba->pitch) * static_cast<size_t>(y), row);
    SDL_UnlockSurface(rgba.get());
    out = std::move(picture);
    return true;
}

}  // namespace engine
