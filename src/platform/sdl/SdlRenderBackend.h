#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/RenderBackend.h"
#include "platform/sdl/KeptFrame.h"
#include "platform/sdl/ShapeMesher.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
union SDL_Event;

namespace engine {

class SdlPlatform;
class SdlTextRenderer;
class SdlImageCache;

// Draws the engine's commands with an SDL renderer. Destroy it before the
// platform: its textures belong to the platform's renderer. Where the renderer can
// draw into textures, frames are drawn into a kept picture (see KeptFrame), so a
// partial frame redraws only its areas and a backdrop stands in for the clear and
// the layers under it.
class SdlRenderBackend final : public RenderBackend {
public:
    // `fontDir` empty: the DejaVu folder found at build time.
    SdlRenderBackend(SdlPlatform& platform, std::string assetDir, std::string fontDir = {});
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;
    ~SdlRenderBackend() override;

    void BeginFrame(Color clear) override;
    void DrawShape(const ShapeCommand& cmd) override;
    void DrawPolyline(const PolylineCommand& cmd) override;
    void DrawText(const TextCommand& cmd) override;
    void DrawTexture(const TextureCommand& cmd) override;
    Vec2 MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold) override;
    void SetClip(std::optional<Rect> clip) override;
    void EndFrame() override;
    // Reads the frame drawn so far: call it after the last draw and before EndFrame.
    bool SaveScreenshot(const std::string& pngPath) override;
    bool BeginOffscreen(Color clear) override;
    bool SaveOffscreenPng(int width, int height, const std::string& path) override;
    void EndOffscreen() override;
    bool BeginPartialFrame(Color clear) override;
    void RedrawArea(const Rect& area) override;
    bool DrawBackdrop(uint64_t key) override;
    bool BeginBackdrop(uint64_t key) override;
    void EndBackdrop() override;

    SdlTextRenderer& text() { return *text_; }
    // The last frame went out at once, without waiting for the display (a part of the
    // picture): the loop holds such frames to the frame rate itself.
    bool LastPresentUnpaced() const;

private:
    SDL_Texture* CoverageTexture(int size);
    // Adds `mesh` to the batch of triangles waiting to be drawn; shapes in a row that
    // sample the same texture go out as one geometry call, in their order.
    void Queue(SDL_Texture* texture);
    void Flush();
    void StartFrame(Color clear);
    // The clear colour goes down before anything is drawn, unless a backdrop comes
    // first and covers it; in a pass of a partial frame it fills the pass's area.
    void ClearIfDue();
    // `clip` cut to the pass's area.
    void ApplyClip(std::optional<Rect> clip);
    // Whether the upright box [x0, x1] x [y0, y1] misses the pass's area.
    bool MissesArea(float x0, float y0, float x1, float y1) const;
    static int OnRendererEvent(void* self, SDL_Event* event);

    SdlPlatform& platform;
    SDL_Renderer* renderer;
    std::unique_ptr<SdlTextRenderer> text_;
    std::unique_ptr<SdlImageCache> images;
    std::map<int, SDL_Texture*> coverage;
    Mesh mesh;
    std::vector<SDL_Vertex> vertices;  // the batch
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    float outputScale = 1;
    bool clippedAway = false;  // an empty clip: draw nothing
    SDL_Texture* offscreen = nullptr;
    float screenScale = 1;  // the output scale to return to after an off-screen picture

    std::unique_ptr<KeptFrame> kept;
    bool keeping = false;  // this frame is drawn into the kept picture
    Color clearColor;
    bool clearDue = false;
    std::optional<Rect> area;                     // the pass of a partial frame
    bool baking = false;                          // drawing into the backdrop
    bool partial = false;                         // this frame redraws areas only
    std::vector<KeptFrame::PixelBox> shownAreas;  // their output pixels, for the present
};

}  // namespace engine
