/*
 * Stores each drawing call in a list for its kind and adds an entry to a shared call list, which
 * keeps the order across kinds. Walking that shared list and looking up each index gives the frame
 * back as it was issued. Ending a frame only counts it, so the commands stay readable until the
 * next one begins.
 */
#include "engine/render/RecordingRenderBackend.h"

#include <algorithm>

namespace engine {

namespace {
constexpr float GLYPH_WIDTH = 0.55f;

// Code points, not bytes: "×" or "€" count once.
size_t CountCharacters(const std::string& text) {
    // In UTF-8 every byte after a character's first has the form 10xxxxxx, so only first bytes are
    // counted: the three bytes of "€" give 1.
    return static_cast<size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}
}  // namespace

Vec2 RecordingRenderBackend::ApproximateTextSize(const std::vector<TextRun>& runs, float fontSize) {
    float width = 0, height = 0;
    // Runs sit side by side, so widths add up while the tallest run sets the height. At font size
    // 20, "abc" at scale 1 is 33 wide and 20 high; a run at scale 0.5 raised by 0.75 makes the
    // height 10 + 15 = 25. A lowered run adds no height.
    for (const TextRun& run : runs) {
        const float size = fontSize * run.sizeScale;
        width += GLYPH_WIDTH * size * float(CountCharacters(run.text));
        // A raised run (superscript) lifts the top of the box.
        height = std::max(height, size + fontSize * std::max(run.baselineShift, 0.0f));
    }
    return {width, height};
}

void RecordingRenderBackend::BeginFrame(Color clear) {
    clearColor = clear;
    ++framesBegun;
    // The call list and the lists it indexes must be emptied together, or indexes would point at
    // old commands. The frame counters and screenshot paths carry on across frames.
    calls.clear();
    shapes.clear();
    polylines.clear();
    texts.clear();
    textures.clear();
    clips.clear();
}

void RecordingRenderBackend::DrawShape(const ShapeCommand& cmd) {
    // The size before the push is the index the new command is about to get, so the entry has to
    // be added first.
    calls.push_back({Kind::Shape, shapes.size()});
    shapes.push_back(cmd);
}

void RecordingRenderBackend::DrawPolyline(const PolylineCommand& cmd) {
    calls.push_back({Kind::Polyline, polylines.size()});
    polylines.push_back(cmd);
}

void RecordingRenderBackend::DrawText(const TextCommand& cmd) {
    calls.push_back({Kind::Text, texts.size()});
    texts.push_back(cmd);
}

void RecordingRenderBackend::DrawTexture(const TextureCommand& cmd) {
    calls.push_back({Kind::Texture, textures.size()});
    textures.push_back(cmd);
}

Vec2 RecordingRenderBackend::MeasureText(const std::vector<TextRun>& runs, float fontSize,
                                         bool /*bold*/) {
    return ApproximateTextSize(runs, fontSize);
}

void RecordingRenderBackend::SetClip(std::optional<Rect> clip) {
    calls.push_back({Kind::Clip, clips.size()});
    // An empty clip is recorded too, so a replay meets the change at the right point.
    clips.push_back(clip);
}

void RecordingRenderBackend::EndFrame() {
    ++framesEnded;
}

bool RecordingRenderBackend::SaveScreenshot(const std::string& pngPath) {
    screenshots.push_back(pngPath);
    return false;  // nothing was rendered to pixels
}

std::vector<std::string> RecordingRenderBackend::TextStrings() const {
    std::vector<std::string> out;
    out.reserve(texts.size());
    for (const TextCommand& t : texts) {
        std::string joined;
        for (const TextRun& r : t.runs)
            joined += r.text;
        // A text without runs still adds an empty string, which keeps results aligned with
        // `texts`.
        out.push_back(std::move(joined));
    }
    return out;
}

}  // namespace engine
