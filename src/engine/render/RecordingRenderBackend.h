#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/RenderBackend.h"

namespace engine {

// Headless backend that keeps the last frame's commands, for tests and dumps.
// BeginFrame forgets the previous frame. Text is measured with a fixed
// approximation, so layouts are the same on every machine.
class RecordingRenderBackend : public RenderBackend {
public:
    enum class Kind { Shape, Polyline, Text, Texture, Clip };
    struct Call {
        Kind kind;
        size_t index;  // into the list of that kind
    };

    // 0.55 x size per character wide, size high, each run at its own scale.
    static Vec2 ApproximateTextSize(const std::vector<TextRun>& runs, float fontSize);

    void BeginFrame(Color clear) override;
    void DrawShape(const ShapeCommand& cmd) override;
    void DrawPolyline(const PolylineCommand& cmd) override;
    void DrawText(const TextCommand& cmd) override;
    void DrawTexture(const TextureCommand& cmd) override;
    Vec2 MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold) override;
    void SetClip(std::optional<Rect> clip) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& pngPath) override;

    // Texts joined run by run, in drawing order (handy for "what is on screen").
    std::vector<std::string> TextStrings() const;

    Color clearColor = Color::Black();
    int framesBegun = 0;
    int framesEnded = 0;
    std::vector<Call> calls;  // drawing order across kinds
    std::vector<ShapeCommand> shapes;
    std::vector<PolylineCommand> polylines;
    std::vector<TextCommand> texts;
    std::vector<TextureCommand> textures;
    std::vector<std::optional<Rect>> clips;
    std::vector<std::string> screenshots;
};

}  // namespace engine
