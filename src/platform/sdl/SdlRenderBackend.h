#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/RenderBackend.h"
#include "platform/sdl/ShapeMesher.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlPlatform;
class SdlTextRenderer;
class SdlImageCache;

// Draws the engine's commands with an SDL renderer. Destroy it before the
// platform: its textures belong to the platform's renderer.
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

    SdlTextRenderer& text() { return *text_; }

private:
    SDL_Texture* CoverageTexture(int size);
    // Adds `mesh` to the batch of triangles waiting to be drawn; shapes in a row that
    // sample the same texture go out as one geometry call, in their order.
    void Queue(SDL_Texture* texture);
    void Flush();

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
};

}  // namespace engine
