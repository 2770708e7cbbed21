/*
 * Takes in each drawing command twice: as a copy in `frame`, for replay, and as raw bytes appended
 * to `signature`, for comparison. Nothing is drawn on the target until EndFrame, which compares
 * the signature with the last one presented and either replays the whole frame or drops it. A
 * field added to a command must therefore also be Put here, or a change in that field alone would
 * leave the old picture on screen.
 */
#include "engine/render/ChangedFrameFilter.h"

#include <cstring>
#include <type_traits>

namespace engine {

void ChangedFrameFilter::PutBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    signature.insert(signature.end(), bytes, bytes + size);
}

template <class T>
void ChangedFrameFilter::Put(const T& value) {
    // Keeps out strings and vectors, whose own bytes hold a pointer rather than the contents;
    // those go through PutBytes.
    static_assert(std::is_trivially_copyable_v<T>);
    PutBytes(&value, sizeof(T));
}

void ChangedFrameFilter::BeginFrame(Color clear) {
    frame.BeginFrame(clear);
    signature.clear();
    Put(clear);
}

void ChangedFrameFilter::DrawShape(const ShapeCommand& cmd) {
    frame.DrawShape(cmd);
    // The letter marks the kind, so commands of different kinds with equal field bytes stay
    // distinct.
    Put('S');
    Put(cmd.kind);
    Put(cmd.center);
    Put(cmd.size);
    Put(cmd.rotationDeg);
    Put(cmd.cornerRadius);
    Put(cmd.thickness);
    Put(cmd.color);
    Put(cmd.gradient);
    Put(cmd.gradientStops.size());
    PutBytes(cmd.gradientStops.data(), cmd.gradientStops.size() * sizeof(Color));
    Put(cmd.fill);
    Put(cmd.fillAmount);
}

void ChangedFrameFilter::DrawPolyline(const PolylineCommand& cmd) {
    frame.DrawPolyline(cmd);
    Put('P');
    // Each list is preceded by its length, so a value that moves from the end of one list to the
    // start of the next still changes the bytes.
    Put(cmd.points.size());
    PutBytes(cmd.points.data(), cmd.points.size() * sizeof(Vec2));
    Put(cmd.widths.size());
    PutBytes(cmd.widths.data(), cmd.widths.size() * sizeof(float));
    Put(cmd.colors.size());
    PutBytes(cmd.colors.data(), cmd.colors.size() * sizeof(Color));
}

void ChangedFrameFilter::DrawText(const TextCommand& cmd) {
    frame.DrawText(cmd);
    Put('T');
    Put(cmd.runs.size());
    for (const TextRun& run : cmd.runs) {
        Put(run.text.size());
        PutBytes(run.text.data(), run.text.size());
        Put(run.sizeScale);
        Put(run.baselineShift);
    }
    Put(cmd.fontSize);
    Put(cmd.bold);
    Put(cmd.color);
    Put(cmd.position);
    Put(cmd.pivot);
    Put(cmd.align);
    Put(cmd.rotationDeg);
    Put(cmd.scale);
}

void ChangedFrameFilter::DrawTexture(const TextureCommand& cmd) {
    frame.DrawTexture(cmd);
    Put('X');
    Put(cmd.texture.size());
    PutBytes(cmd.texture.data(), cmd.texture.size());
    Put(cmd.center);
    Put(cmd.size);
    Put(cmd.rotationDeg);
    Put(cmd.tint);
}

Vec2 ChangedFrameFilter::MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold) {
    return target_.MeasureText(runs, fontSize, bold);
}

void ChangedFrameFilter::SetClip(std::optional<Rect> clip) {
    frame.SetClip(clip);
    Put('C');
    Put(clip.has_value());
    if (clip)
        Put(*clip);
}

void ChangedFrameFilter::EndFrame() {
    frame.EndFrame();
    // For frames A, A, B the first and third are presented and the second is skipped, unless
    // Invalidate comes in between.
    presented = !shownValid || signature != shown;
    if (!presented) {
        ++skippedCount;
        return;
    }
    Replay();
    // The old buffer goes back to `signature`, where the next BeginFrame clears it and its memory
    // is used again.
    shown.swap(signature);
    shownValid = true;
    ++presentedCount;
}

void ChangedFrameFilter::Replay() {
    using Kind = RecordingRenderBackend::Kind;
    target_.BeginFrame(frame.clearColor);
    for (const RecordingRenderBackend::Call& call : frame.calls) {
        switch (call.kind) {
            case Kind::Shape:
                target_.DrawShape(frame.shapes[call.index]);
                break;
            case Kind::Polyline:
                target_.DrawPolyline(frame.polylines[call.index]);
                break;
            case Kind::Text:
                target_.DrawText(frame.texts[call.index]);
                break;
            case Kind::Texture:
                target_.DrawTexture(frame.textures[call.index]);
                break;
            case Kind::Clip:
                target_.SetClip(frame.clips[call.index]);
                break;
        }
    }
    target_.EndFrame();
}

bool ChangedFrameFilter::SaveScreenshot(const std::string& pngPath) {
    return target_.SaveScreenshot(pngPath);
}

}  // namespace engine
