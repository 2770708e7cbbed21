#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/render/FrameDamage.h"
#include "engine/render/RecordingRenderBackend.h"

namespace engine {

// Sits in front of the real backend and hands it a frame only when the picture differs
// from the one on screen: a still picture costs no fill and no present. Commands are
// kept for the frame and compared with the last frame shown, command by command; a
// command that draws nothing (clear, off the frame, clipped away) takes no part.
//
// A backend that keeps its last picture gets only the changed part: the boxes of the
// commands that changed, came or went, in a few passes, each cut to its box. The bottom
// of the frame that stayed the same from one frame to the next (background, lanes) is
// handed over as a backdrop the backend may keep as one picture, so the window is not
// cleared and filled layer over layer again. Text is measured by the real backend, so
// layouts do not change. Changes near a clip (a scrolling list) go out as whole frames.
class ChangedFrameFilter final : public RenderBackend {
public:
    // Past this share of the frame, changed parts are drawn as one whole frame.
    static constexpr float WHOLE_FRAME_SHARE = 0.7f;
    // Passes of a partial frame at most.
    static constexpr size_t MAX_AREAS = 4;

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
    // Of the presented frames, those the backend redrew only in part.
    int64_t PartialCount() const { return partialCount; }
    // The areas the last partial frame redrew (empty after a whole frame).
    const std::vector<Rect>& LastAreas() const { return areas; }

private:
    struct Frame {
        RecordingRenderBackend calls;
        std::vector<unsigned char> bytes;            // every command's signature, in order
        std::vector<FrameDamage::Command> commands;  // the commands that draw something
        std::vector<size_t> callOf;                  // each command's place among the calls
        std::vector<Rect> boxes;                     // what each command can touch
        std::vector<Rect> clips;                     // the clips visible commands are cut by
        size_t firstClipCall = SIZE_MAX;
        void Clear();
    };

    template <class T>
    void Put(const T& value);
    void PutBytes(const void* data, size_t size);
    // Ends the command whose bytes began at `start`: kept when it can draw into `box`.
    void Finish(size_t start, bool visible, Rect box);
    Rect ClipBox(Rect box) const;
    Rect TextBox(const TextCommand& cmd);
    bool SameClear() const;
    // A clip's edge inside an area would be rounded to pixels once for the clip and
    // once for the clip and the area together, and the two may part by a pixel.
    bool AreasMeetClips() const;
    // The leading commands equal to the shown frame's, as the backdrop.
    void ChooseBackdrop();
    void Replay();
    void ReplayCalls(size_t from, size_t to);

    RenderBackend& target_;
    Frame frame;
    Frame shown;
    std::optional<Rect> clip;  // in force while recording
    bool shownValid = false;
    bool presented = false;
    int64_t presentedCount = 0;
    int64_t skippedCount = 0;
    int64_t partialCount = 0;
    std::vector<Rect> areas;
    std::vector<bool> shownMatched, frameMatched;
    // The backdrop: this frame's first `backdropCommands` commands, drawn by the calls
    // before `backdropCalls`. `backdropKept`: the backend was last given it as `backdropKey`.
    size_t backdropCommands = 0;
    size_t backdropCalls = 0;
    uint64_t backdropKey = 0;
    bool backdropKept = false;
};

}  // namespace engine
