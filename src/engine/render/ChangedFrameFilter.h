#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RecordingRenderBackend.h"

namespace engine {

// Sits in front of the real backend and hands it a frame only when the frame differs
// from the one on screen: a still picture costs no fill and no present. Commands are
// kept for the frame and compared byte for byte with the last one shown.
// Text is measured by the real backend, so layouts do not change.
class ChangedFrameFilter final : public RenderBackend {
public:
    explicit ChangedFrameFilter(RenderBackend& target) : target_(target) {}

    void BeginFrame(Color clear) override;
    void DrawShape(const ShapeCommand& cmd) override;
    void DrawPolyline(const PolylineCommand& cmd) override;
    void DrawText(const TextCommand& cmd) override;
    void DrawTexture(const TextureCommand& cmd) override;
    Vec2 MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold) override;
    void SetClip(std::optional<Rect> clip) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& pngPath) override;

    // The picture on screen is gone (window exposed, resized): the next frame goes through.
    void Invalidate() { shownValid = false; }
    // Whether the last EndFrame reached the real backend.
    bool LastFramePresented() const { return presented; }
    int64_t PresentedCount() const { return presentedCount; }
    int64_t SkippedCount() const { return skippedCount; }

private:
    template <class T>
    void Put(const T& value);
    void PutBytes(const void* data, size_t size);
    void Replay();

    RenderBackend& target_;
    RecordingRenderBackend frame;
    std::vector<unsigned char> signature;
    std::vector<unsigned char> shown;
    bool shownValid = false;
    bool presented = false;
    int64_t presentedCount = 0;
    int64_t skippedCount = 0;
};

}  // namespace engine
