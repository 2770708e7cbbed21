#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/RenderBackend.h"

namespace engine {

// Draws nothing and measures text like the recording backend: for headless
// runs that only need the game to think it has a screen.
class NullRenderBackend final : public RenderBackend {
public:
    void BeginFrame(Color) override {}
    void DrawShape(const ShapeCommand&) override {}
    void DrawPolyline(const PolylineCommand&) override {}
    void DrawText(const TextCommand&) override {}
    void DrawTexture(const TextureCommand&) override {}
    Vec2 MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold) override;
    void SetClip(std::optional<Rect>) override {}
    void EndFrame() override {}
    bool SaveScreenshot(const std::string&) override { return false; }
};

}  // namespace engine
