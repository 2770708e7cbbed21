/*
 * Draws shape, polyline, text and picture commands through an SDL renderer. Shapes and polylines
 * collect as triangles in one batch per texture, which is flushed before text, pictures and
 * changes of clip, so things land in the order they were asked for. A frame starts with
 * BeginFrame, or with BeginPartialFrame and a RedrawArea for each part, and ends with EndFrame;
 * when KeptFrame is ready it goes into a kept picture, over a backdrop baked separately. Clearing
 * waits for the first drawing call, so a kept backdrop can replace it. Drawing can also go to an
 * off-screen texture and be saved as a PNG.
 */
#include "platform/sdl/SdlRenderBackend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/sdl/CoverageMap.h"
#include "platform/sdl/KeptFrame.h"
#include "platform/sdl/SdlImageCache.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlTextRenderer.h"

namespace engine {

namespace {

// Rounds to the nearest step, so 0.5 becomes 128. Infinity gives 0 like NaN, not 255, because the
// finite test comes before the clamp.
Uint8 Channel(float v) {
    return std::isfinite(v) ? static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f)) : 0;
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// A partial frame's area grows by this many output pixels: edge ramps and glyphs on
// whole pixels reach that far past a command's own box.
constexpr float AREA_PAD_PX = 3;

}  // namespace

// The renderer is borrowed from the platform, which therefore has to outlive this object.
SdlRenderBackend::SdlRenderBackend(SdlPlatform& platform, std::string assetDir, std::string fontDir)
    : platform(platform), renderer(platform.renderer()) {
    if (fontDir.empty())
        fontDir = BLENDRIX_FONT_DIR;
    text_ = std::make_unique<SdlTextRenderer>(renderer, fontDir);
    images = std::make_unique<SdlImageCache>(renderer, std::move(assetDir));
    kept = std::make_unique<KeptFrame>(renderer);
    // Lets MeasureText work before the first frame, which sets the scale afresh.
    outputScale = platform.OutputScale();
    // Registered last, because the callback goes through `kept`.
    SDL_AddEventWatch(&SdlRenderBackend::OnRendererEvent, this);
}

SdlRenderBackend::~SdlRenderBackend() {
    // Taken off first: an event after kept.reset() would send the callback through a null pointer.
    SDL_DelEventWatch(&SdlRenderBackend::OnRendererEvent, this);
    EndOffscreen();
    kept.reset();
    for (auto& [size, texture] : coverage) {
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
    }
}

// One texture per size, kept until destruction. A failure is stored as null too, so a size that
// cannot be made is tried and reported only once.
SDL_Texture* SdlRenderBackend::CoverageTexture(int size) {
    auto it = coverage.find(size);
    if (it != coverage.end())
        return it->second;
    const std::vector<uint8_t> alpha = CoverageMap::Alpha(size);
    std::vector<uint32_t> pixels(alpha.size());
    // White with the coverage as alpha, so the vertex colour alone decides the tint: coverage 128
    // becomes 0x80ffffff.
    for (size_t i = 0; i < alpha.size(); ++i)
        pixels[i] = 0x00ffffffu | (static_cast<uint32_t>(alpha[i]) << 24);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size, size);
    if (texture == nullptr) {
        Log::Warning(std::string("cannot make a shape texture (") + SDL_GetError() + ")");
    } else {
        SDL_UpdateTexture(texture, nullptr, pixels.data(), size * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    coverage.emplace(size, texture);
    return texture;
}

// SDL calls this as the event is queued, so the lost picture is forgotten before SdlPlatform polls
// the same event and asks for a redraw.
int SdlRenderBackend::OnRendererEvent(void* self, SDL_Event* event) {
    if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET)
        static_cast<SdlRenderBackend*>(self)->kept->Forget();
    return 0;
}

// The reset shared by full and partial frames. It leaves `clearDue` to the caller, which is where
// the two differ.
void SdlRenderBackend::StartFrame(Color clear) {
    vertices.clear();
    indices.clear();
    batchTexture = nullptr;
    area.reset();
    baking = false;
    partial = false;
    shownAreas.clear();
    clearColor = clear;
    keeping = kept->Prepare();
    // Read anew each frame, since the window may have changed size or moved to a denser display.
    outputScale = keeping ? kept->Scale() : platform.OutputScale();
    if (keeping)
        kept->DrawIntoPicture();
    // Lifts whatever clip the last frame ended with, on the target just chosen.
    ApplyClip(std::nullopt);
}

void SdlRenderBackend::BeginFrame(Color clear) {
    StartFrame(clear);
    clearDue = true;
}

// False means there is no earlier picture to build on, and the caller has to draw a full frame
// with BeginFrame instead.
bool SdlRenderBackend::BeginPartialFrame(Color clear) {
    if (!kept->Prepare() || !kept->HoldsPicture())
        return false;
    StartFrame(clear);
    // Nothing is cleared yet: the old picture has to survive outside the areas, and RedrawArea
    // asks for a clear of each one.
    clearDue = false;
    partial = true;
    return keeping;
}

// Starts a new area. Any clear and batch still waiting belong to the one before and are finished
// under its clip first.
void SdlRenderBackend::RedrawArea(const Rect& r) {
    ClearIfDue();
    Flush();
    baking = false;
    // Not cut at the frame's edges: SDL floors the clip's width to whole pixels, which
    // would leave the last row or column out; the viewport cuts there anyway.
    const float pad = AREA_PAD_PX / outputScale;
    // At scale 2 the pad is 1.5 units: a box with x 10 and width 20 becomes 8.5 to 31.5, which
    // ApplyClip widens to whole units, 8 to 32.
    const float x0 = std::max(r.x, 0.0f) - pad, y0 = std::max(r.y, 0.0f) - pad;
    const float x1 = std::min(r.x + r.w, REFERENCE_WIDTH) + pad;
    const float y1 = std::min(r.y + r.h, REFERENCE_HEIGHT) + pad;
    // A box outside the frame would come out with its right edge left of its left one; the size
    // stops at zero instead.
    area = Rect{x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)};
    shownAreas.push_back(kept->PixelsOf(area->x, area->y, area->w, area->h));
    ApplyClip(std::nullopt);
    // Only marked here; the clear itself comes with the next drawing call, when the area's clip is
    // already in force.
    clearDue = true;
}

// Each drawing call starts with this. Repeated calls cost nothing until the next frame or area
// sets the flag again.
void SdlRenderBackend::ClearIfDue() {
    if (!clearDue)
        return;
    clearDue = false;
    Flush();
    // The letterbox bars take the clear colour (the skin's background) too, so a
    // window of any shape reads as one calm field around the board.
    const SDL_Color c = ToSdl(clearColor);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    // SDL_RenderClear ignores the clip, so it will do only when the whole target is to be cleared.
    if (!area || baking) {
        SDL_RenderClear(renderer);
        return;
    }
    // Only the area: the clip in force is the area's, and cuts the fill to it.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // One unit larger on each side, because ApplyClip rounds the area outwards by less than one
    // unit. The fill thus reaches the clip's edge all round.
    const SDL_FRect all{area->x - 1, area->y - 1, area->w + 2, area->h + 2};
    SDL_RenderFillRectF(renderer, &all);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

bool SdlRenderBackend::LastPresentUnpaced() const {
    return kept->LastPresentUnpaced();
}

// Lets a command be skipped early; the clip would cut it anyway. The margin of two output pixels
// errs towards drawing, and so does a NaN bound, as its comparisons are false. Full frames and
// baking skip nothing.
bool SdlRenderBackend::MissesArea(float x0, float y0, float x1, float y1) const {
    if (!area || baking)
        return false;
    const float pad = 2 / outputScale;
    return x1 < area->x - pad || y1 < area->y - pad || x0 > area->x + area->w + pad ||
           y0 > area->y + area->h + pad;
}

// Copies the baked backdrop for this key, or returns false when there is none or no kept picture
// to copy it into. The copy takes the place of the clear that was due.
bool SdlRenderBackend::DrawBackdrop(uint64_t key) {
    if (!keeping || baking || !kept->HasBackdrop(key))
        return false;
    Flush();
    kept->CopyBackdrop(!area.has_value());
    clearDue = false;
    return true;
}

// Sends the drawing that follows into the backdrop until EndBackdrop. On false nothing has
// changed, and the caller can draw the backdrop straight into the frame.
bool SdlRenderBackend::BeginBackdrop(uint64_t key) {
    if (!keeping || baking)
        return false;
    Flush();
    kept->DrawIntoBackdrop(key);
    // Set before ApplyClip, which then leaves the area out: the backdrop is baked whole even
    // during a partial frame, since later frames may need the rest of it.
    baking = true;
    ApplyClip(std::nullopt);
    const SDL_Color c = ToSdl(clearColor);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer);
    return true;
}

void SdlRenderBackend::EndBackdrop() {
    if (!baking)
        return;
    // Has to run while the backdrop is still the target, or its last shapes would end up in the
    // picture.
    Flush();
    baking = false;
    kept->DrawIntoPicture();
    // With `baking` off, the area's clip counts again before the backdrop is copied back.
    ApplyClip(std::nullopt);
    kept->CopyBackdrop(!area.has_value());
    clearDue = false;
}

// Adds the current mesh to the batch. A null texture stands for plain coloured triangles.
void SdlRenderBackend::Queue(SDL_Texture* texture) {
    if (mesh.indices.empty())
        return;
    // Fully clear everywhere (a hidden highlight): blending would leave the frame as it is.
    const bool visible = std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                                     [](const MeshVertex& v) { return Channel(v.color.a) > 0; });
    if (!visible)
        return;
    // Only a change of texture ends a batch, so neighbouring shapes with the same coverage size go
    // out in one call.
    if (!indices.empty() && texture != batchTexture)
        Flush();
    batchTexture = texture;
    // Mesh indices count from zero, so they are shifted past the vertices already waiting: after 4
    // of those, index 0 becomes 4.
    const int base = static_cast<int>(vertices.size());
    for (const MeshVertex& v : mesh.vertices)
        vertices.push_back({{v.pos.x, v.pos.y}, ToSdl(v.color), {v.uv.x, v.uv.y}});
    const size_t n = mesh.indices.size();
    if (platform.Software() && n > 6) {
        // SDL's software renderer redraws two consecutive triangles that make an
        // upright rectangle as a filled rectangle, rounded differently, which
        // opens seams between the cells of a shape. Every other triangle first,
        // then the rest, keeps any two neighbours in the list from pairing up.
        for (size_t first : {size_t{0}, size_t{3}}) {
            // With 12 indices, four triangles, the first pass takes those at 0 and 6 and the
            // second those at 3 and 9.
            for (size_t t = first; t + 2 < n; t += 6) {
                for (size_t k = 0; k < 3; ++k)
                    indices.push_back(base + mesh.indices[t + k]);
            }
        }
        return;
    }
    for (int index : mesh.indices)
        indices.push_back(base + index);
}

// SDL copies the vertices, so the vectors can be emptied right away. Clip and target apply as they
// stand at this call, so it has to come before either changes.
void SdlRenderBackend::Flush() {
    if (!indices.empty())
        SDL_RenderGeometry(renderer, batchTexture, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    vertices.clear();
    indices.clear();
    batchTexture = nullptr;
}

void SdlRenderBackend::DrawShape(const ShapeCommand& cmd) {
    // Comes before the test for a hidden clip: the clear is owed even if this command shows
    // nothing.
    ClearIfDue();
    if (clippedAway)
        return;
    mesh.Clear();
    // The mesher answers with the coverage texture size its coordinates are meant for, or 0 for a
    // mesh without one.
    const int size = ShapeMesher::Build(cmd, outputScale, mesh);
    if (area && !baking && !mesh.vertices.empty()) {
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const MeshVertex& v : mesh.vertices) {
            x0 = std::min(x0, v.pos.x);
            y0 = std::min(y0, v.pos.y);
            x1 = std::max(x1, v.pos.x);
            y1 = std::max(y1, v.pos.y);
        }
        if (MissesArea(x0, y0, x1, y1))
            return;
    }
    SDL_Texture* texture = size > 0 ? CoverageTexture(size) : nullptr;
    // Without its coverage the mesh would show as solid blocks, so the shape is left out.
    if (size > 0 && texture == nullptr)
        return;
    Queue(texture);
}

void SdlRenderBackend::DrawPolyline(const PolylineCommand& cmd) {
    ClearIfDue();
    if (clippedAway)
        return;
    mesh.Clear();
    ShapeMesher::BuildPolyline(cmd, outputScale, mesh);
    Queue(nullptr);
}

void SdlRenderBackend::DrawText(const TextCommand& cmd) {
    ClearIfDue();
    if (clippedAway)
        return;
    // Puts the waiting shapes under the text.
    Flush();
    text_->Draw(cmd, outputScale);
}

void SdlRenderBackend::DrawTexture(const TextureCommand& cmd) {
    ClearIfDue();
    // Written as !(x > 0) so that a NaN size is refused along with zero and negative ones.
    if (clippedAway || !(cmd.size.x > 0) || !(cmd.size.y > 0) || !std::isfinite(cmd.center.x) ||
        !std::isfinite(cmd.center.y) || !std::isfinite(cmd.rotationDeg))
        return;
    const SDL_Color tint = ToSdl(cmd.tint);
    if (tint.a == 0)
        return;  // a clear picture leaves the frame as it is
    // Half the diagonal bounds the picture at every angle: 30 by 40 gives 25.
    const float reach = std::hypot(cmd.size.x, cmd.size.y) / 2;  // however it is turned
    if (MissesArea(cmd.center.x - reach, cmd.center.y - reach, cmd.center.x + reach,
                   cmd.center.y + reach))
        return;
    SDL_Texture* texture = images->Get(cmd.texture);
    if (texture == nullptr)
        return;
    Flush();
    // The cached texture is shared and keeps its last tint, so both values are set for each draw.
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const SDL_FRect dst{cmd.center.x - cmd.size.x / 2, cmd.center.y - cmd.size.y / 2, cmd.size.x,
                        cmd.size.y};
    // SDL turns clockwise; the engine's angles are counter-clockwise.
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -cmd.rotationDeg, nullptr, SDL_FLIP_NONE);
}

// Uses the same scale as DrawText, so that measured and drawn sizes agree.
Vec2 SdlRenderBackend::MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold) {
    return text_->Measure(runs, fontSize, bold, outputScale);
}

void SdlRenderBackend::SetClip(std::optional<Rect> clip) {
    ClearIfDue();  // over the whole area, before a clip of the frame's own cuts it
    ApplyClip(clip);
}

// Sets SDL's clip to the overlap of the given one and the current area, rounded outwards to whole
// units. Unlike SetClip it does no pending clear, so StartFrame and RedrawArea can call it.
void SdlRenderBackend::ApplyClip(std::optional<Rect> clip) {
    Flush();
    clippedAway = false;
    if (clip && (!std::isfinite(clip->x) || !std::isfinite(clip->y) || !std::isfinite(clip->w) ||
                 !std::isfinite(clip->h))) {
        Log::Warning("clip rectangle is not a number; drawing unclipped");
        clip.reset();
    }
    // The limits keep the later conversion to int in range, however large the clip is.
    float x0 = -1e6f, y0 = -1e6f, x1 = 1e6f, y1 = 1e6f;
    if (clip) {
        // A clip with x 10.2 and width 5.5 runs from 10 to 16.
        x0 = std::max(std::floor(clip->x), -1e6f);
        y0 = std::max(std::floor(clip->y), -1e6f);
        x1 = std::min(std::ceil(clip->x + clip->w), 1e6f);
        y1 = std::min(std::ceil(clip->y + clip->h), 1e6f);
    }
    if (area && !baking) {
        x0 = std::max(x0, std::floor(area->x));
        y0 = std::max(y0, std::floor(area->y));
        x1 = std::min(x1, std::ceil(area->x + area->w));
        y1 = std::min(y1, std::ceil(area->y + area->h));
    } else if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    if (x1 <= x0 || y1 <= y0) {
        // SDL reads an empty rectangle as "no clip"; here it means nothing shows.
        clippedAway = true;
        return;
    }
    const SDL_Rect rect{static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
                        static_cast<int>(y1 - y0)};
    SDL_RenderSetClipRect(renderer, &rect);
}

void SdlRenderBackend::EndFrame() {
    // A frame in which nothing was drawn still shows the clear colour.
    ClearIfDue();
    Flush();
    if (keeping)
        kept->Present(partial ? shownAreas : std::vector<KeptFrame::PixelBox>{});
    else
        SDL_RenderPresent(renderer);
    keeping = partial = false;
    area.reset();
    text_->EndFrame();
}

// Saves what has been drawn up to now, and puts the clip and scaling back afterwards, so a frame
// can go on after it.
bool SdlRenderBackend::SaveScreenshot(const std::string& pngPath) {
    ClearIfDue();
    Flush();
    // The whole output, bars included: lift the logical size while reading.
    int logicalW = 0, logicalH = 0;
    SDL_RenderGetLogicalSize(renderer, &logicalW, &logicalH);
    SDL_Rect clip{};
    const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
    SDL_RenderGetClipRect(renderer, &clip);
    if (keeping)
        kept->PixelMode(true);
    else
        SDL_RenderSetLogicalSize(renderer, 0, 0);
    int w = 0, h = 0;
    bool ok = SDL_GetRendererOutputSize(renderer, &w, &h) == 0 && w > 0 && h > 0;
    SDL_Surface* surface =
        ok ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
    // Stays empty as long as all goes well, and is what decides the result at the end.
    std::string failure;
    if (surface == nullptr) {
        failure = SDL_GetError();
    } else if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                    surface->pitch) != 0) {
        failure = SDL_GetError();
    } else {
        // The target's alpha means nothing on screen; a PNG should be opaque.
        for (int y = 0; y < h; ++y) {
            // Rows are found by the pitch, which may be more than four bytes times the width.
            auto* row =
                static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < w; ++x)
                row[x * 4 + 3] = 255;
        }
        if (IMG_SavePNG(surface, pngPath.c_str()) != 0)
            failure = IMG_GetError();
    }
    if (surface != nullptr)
        SDL_FreeSurface(surface);
    if (keeping)
        kept->PixelMode(false);
    else
        SDL_RenderSetLogicalSize(renderer, logicalW, logicalH);
    // Comes after the scaling is back, because the clip was read in logical units.
    if (clipped)
        SDL_RenderSetClipRect(renderer, &clip);
    if (!failure.empty()) {
        Log::Error("cannot save screenshot " + pngPath + " (" + failure + ")");
        return false;
    }
    return true;
}

// Drawing goes to a texture of the reference size until EndOffscreen, which callers have to reach
// to get the screen's target and scale back. One still open is ended first.
bool SdlRenderBackend::BeginOffscreen(Color clear) {
    EndOffscreen();
    offscreen =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                          static_cast<int>(REFERENCE_WIDTH), static_cast<int>(REFERENCE_HEIGHT));
    if (offscreen == nullptr || SDL_SetRenderTarget(renderer, offscreen) != 0) {
        Log::Warning(std::string("cannot draw off-screen (") + SDL_GetError() + ")");
        // The texture can exist here, when only making it the target failed.
        if (offscreen != nullptr)
            SDL_DestroyTexture(offscreen);
        offscreen = nullptr;
        return false;
    }
    // A target texture is drawn at one pixel per logical pixel: SDL lifts the logical
    // scaling while it is set, so shapes and glyphs are made at scale 1 too.
    screenScale = outputScale;
    // The screen's own scale waits in `screenScale` for EndOffscreen.
    outputScale = 1;
    SetClip(std::nullopt);
    const SDL_Color c = ToSdl(clear);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer);
    return true;
}

// Saves the middle part of the off-screen picture, which stays open for more. A size larger than
// the picture is refused, not cut down.
bool SdlRenderBackend::SaveOffscreenPng(int width, int height, const std::string& path) {
    const int fullW = static_cast<int>(REFERENCE_WIDTH);
    const int fullH = static_cast<int>(REFERENCE_HEIGHT);
    if (offscreen == nullptr || width <= 0 || height <= 0 || width > fullW || height > fullH) {
        Log::Warning("no off-screen picture of " + std::to_string(width) + "x" +
                     std::to_string(height) + " to save");
        return false;
    }
    // Equal margins on both sides; an odd rest goes right and below, so 101 spare columns put the
    // left edge at 50.
    const SDL_Rect part{(fullW - width) / 2, (fullH - height) / 2, width, height};
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    std::string failure;
    if (surface == nullptr) {
        failure = SDL_GetError();
    } else if (SDL_RenderReadPixels(renderer, &part, SDL_PIXELFORMAT_RGBA32, surface->pixels,
                                    surface->pitch) != 0) {
        failure = SDL_GetError();
    } else {
        for (int y = 0; y < height; ++y) {
            auto* row =
                static_cast<Uint8*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
            for (int x = 0; x < width; ++x)
                row[x * 4 + 3] = 255;
        }
        if (IMG_SavePNG(surface, path.c_str()) != 0)
            failure = IMG_GetError();
    }
    if (surface != nullptr)
        SDL_FreeSurface(surface);
    if (!failure.empty()) {
        Log::Error("cannot save the picture " + path + " (" + failure + ")");
        return false;
    }
    return true;
}

// Does nothing when no off-screen picture is open, so the destructor and BeginOffscreen can call
// it without asking.
void SdlRenderBackend::EndOffscreen() {
    if (offscreen == nullptr)
        return;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_DestroyTexture(offscreen);
    offscreen = nullptr;
    outputScale = screenScale;
    SetClip(std::nullopt);
}

}  // namespace engine
