#include "platform/sdl/KeptFrame.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/Log.h"
#include "engine/RenderBackend.h"
#include "platform/sdl/GlxSubBufferCopy.h"

namespace engine {

namespace {
bool SoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 &&
           ((info.flags & SDL_RENDERER_SOFTWARE) != 0 ||
            (info.name != nullptr && SDL_strcmp(info.name, "software") == 0));
}
}  // namespace

KeptFrame::KeptFrame(SDL_Renderer* r)
    : renderer(r),
      targetsSupported(SDL_RenderTargetSupported(r) == SDL_TRUE),
      windowKeeps(SoftwareRenderer(r)),
      partShown(std::make_unique<GlxSubBufferCopy>(r)) {}

KeptFrame::~KeptFrame() {
    Release();
}

void KeptFrame::Release() {
    if (renderer != nullptr && SDL_GetRenderTarget(renderer) != nullptr)
        SDL_SetRenderTarget(renderer, nullptr);
    for (SDL_Texture** t : {&picture, &backdrop}) {
        if (*t != nullptr)
            SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    width = height = 0;
    holdsPicture = backdropValid = false;
}

bool KeptFrame::Prepare() {
    if (!targetsSupported)
        return false;
    if (SDL_GetRenderTarget(renderer) != nullptr)
        return backdrop != nullptr;  // a frame left unfinished (a screenshot): carry on in it
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0)
        return false;
    // The letterbox of the window's logical size, worked out as SDL does it.
    const float want = REFERENCE_WIDTH / REFERENCE_HEIGHT;
    const float real = static_cast<float>(w) / static_cast<float>(h);
    if (std::fabs(want - real) < 0.0001f) {
        scale = static_cast<float>(w) / REFERENCE_WIDTH;
        viewX = viewY = 0;
        viewW = w;
        viewH = h;
    } else if (want > real) {
        scale = static_cast<float>(w) / REFERENCE_WIDTH;
        viewX = 0;
        viewW = w;
        viewH = static_cast<int>(std::floor(REFERENCE_HEIGHT * scale));
        viewY = (h - viewH) / 2;
    } else {
        scale = static_cast<float>(h) / REFERENCE_HEIGHT;
        viewY = 0;
        viewH = h;
        viewW = static_cast<int>(std::floor(REFERENCE_WIDTH * scale));
        viewX = (w - viewW) / 2;
    }
    // Another layout asked for through SDL's hints: pointer and picture would part.
    float sx = 0, sy = 0;
    SDL_RenderGetScale(renderer, &sx, &sy);
    if (std::fabs(sx - scale) > 1e-4f * scale) {
        Release();
        return false;
    }
    if (w == width && h == height && backdrop != nullptr)
        return true;
    Release();  // a new size: a software window's picture went with its old surface too
    for (SDL_Texture** t : {&picture, &backdrop}) {
        if (t == &picture && windowKeeps)
            continue;
        *t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (*t == nullptr) {
            Log::Warning(std::string("cannot keep the window's picture (") + SDL_GetError() +
                         "); every frame is drawn whole");
            Release();
            targetsSupported = false;
            return false;
        }
        // Copied pixel for pixel and opaque: nothing to blend, nothing to smooth.
        SDL_SetTextureBlendMode(*t, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(*t, SDL_ScaleModeNearest);
    }
    width = w;
    height = h;
    return true;
}

void KeptFrame::SetMapping() {
    // The viewport is given in logical pixels: set it at scale 1, as SDL does.
    SDL_RenderSetScale(renderer, 1, 1);
    const SDL_Rect view{viewX, viewY, viewW, viewH};
    SDL_RenderSetViewport(renderer, &view);
    SDL_RenderSetScale(renderer, scale, scale);
}

void KeptFrame::UseTarget(SDL_Texture* texture) {
    if (texture == nullptr) {
        // The window: it has this very mapping from its logical size.
        if (SDL_GetRenderTarget(renderer) != nullptr)
            SDL_SetRenderTarget(renderer, nullptr);
        return;
    }
    SDL_SetRenderTarget(renderer, texture);
    SetMapping();
}

void KeptFrame::PixelMode(bool on) {
    if (!on) {
        SetMapping();
        return;
    }
    SDL_RenderSetScale(renderer, 1, 1);
    SDL_RenderSetViewport(renderer, nullptr);
}

void KeptFrame::DrawIntoPicture() {
    UseTarget(picture);
    holdsPicture = false;  // until presented: a frame broken off leaves it half drawn
}

void KeptFrame::DrawIntoBackdrop(uint64_t key) {
    UseTarget(backdrop);
    backdropKey = key;
    backdropValid = true;
}

void KeptFrame::CopyWhole(SDL_Texture* texture) {
    PixelMode(true);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    PixelMode(false);
}

void KeptFrame::CopyBackdrop(bool whole) {
    if (whole) {
        CopyWhole(backdrop);
        return;
    }
    // The whole texture placed back on its own pixels; the clip keeps it to the area.
    const SDL_FRect all{-static_cast<float>(viewX) / scale, -static_cast<float>(viewY) / scale,
                        static_cast<float>(width) / scale, static_cast<float>(height) / scale};
    SDL_RenderCopyF(renderer, backdrop, nullptr, &all);
}

KeptFrame::PixelBox KeptFrame::PixelsOf(float x, float y, float w, float h) const {
    const int x0 = std::clamp(static_cast<int>(std::floor(viewX + x * scale)) - 1, 0, width);
    const int y0 = std::clamp(static_cast<int>(std::floor(viewY + y * scale)) - 1, 0, height);
    const int x1 = std::clamp(static_cast<int>(std::ceil(viewX + (x + w) * scale)) + 1, 0, width);
    const int y1 = std::clamp(static_cast<int>(std::ceil(viewY + (y + h) * scale)) + 1, 0, height);
    return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void KeptFrame::Present(const std::vector<PixelBox>& areas) {
    unpaced = false;
    if (picture == nullptr) {
        SDL_RenderPresent(renderer);
        holdsPicture = true;
        return;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
    SDL_RenderSetLogicalSize(renderer, 0, 0);
    SDL_RenderSetClipRect(renderer, nullptr);
    const bool part = partShown->Available() && !areas.empty();
    if (part) {
        // The back buffer holds nothing worth keeping after a swap: each area is copied
        // in from the picture, then out to the window, which keeps the rest.
        for (const PixelBox& a : areas) {
            const SDL_Rect r{a.x, a.y, a.w, a.h};
            if (r.w > 0 && r.h > 0)
                SDL_RenderCopy(renderer, picture, &r, &r);
        }
        SDL_RenderFlush(renderer);
        for (const PixelBox& a : areas)
            partShown->Show(a.x, a.y, a.w, a.h, height);
        unpaced = true;
    } else {
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    }
    SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
    if (!part)
        SDL_RenderPresent(renderer);
    holdsPicture = true;
}

void KeptFrame::Forget() {
    holdsPicture = backdropValid = false;
}

}  // namespace engine
