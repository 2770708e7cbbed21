#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

// Everything is in the portrait reference frame: 1080 x 1920 logical pixels,
// origin top-left, y down. The backend scales to the window and letterboxes.
constexpr float REFERENCE_WIDTH = 1080.0f;
constexpr float REFERENCE_HEIGHT = 1920.0f;

enum class ShapeKind { Rect, RoundedRect, Circle, Ring };

// How a UI image's fill amount cuts it.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };

struct ShapeCommand {
    ShapeKind kind = ShapeKind::Rect;
    Vec2 center;
    Vec2 size;               // before rotation
    float rotationDeg = 0;   // counter-clockwise as seen on screen
    float cornerRadius = 0;  // RoundedRect
    float thickness = 0;     // Ring: width of the band
    Color color;
    // Optional vertical gradient (top to bottom) instead of the flat colour.
    bool gradient = false;
    std::vector<Color> gradientStops;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;  // 0..1
};

// A strip of points with a width and colour at each (lines and trails).
struct PolylineCommand {
    std::vector<Vec2> points;
    std::vector<float> widths;
    std::vector<Color> colors;
};

// One piece of a label with its own size and baseline (`<size=70%>`, `<sup>`).
struct TextRun {
    std::string text;
    float sizeScale = 1;
    float baselineShift = 0;  // in font heights, up positive
};

enum class TextAlign { Left, Center, Right };

struct TextCommand {
    std::vector<TextRun> runs;
    float fontSize = 40;  // logical pixels
    bool bold = true;
    Color color;
    Vec2 position;           // where the pivot lands
    Vec2 pivot{0.5f, 0.5f};  // 0..1 of the text's box
    TextAlign align = TextAlign::Center;
    float rotationDeg = 0;
    float scale = 1;
};

struct TextureCommand {
    std::string texture;  // a path under the asset folder
    Vec2 center;
    Vec2 size;
    float rotationDeg = 0;
    Color tint;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawShape(const ShapeCommand& cmd) = 0;
    virtual void DrawPolyline(const PolylineCommand& cmd) = 0;
    virtual void DrawText(const TextCommand& cmd) = 0;
    virtual void DrawTexture(const TextureCommand& cmd) = 0;
    // Size of the text's box in logical pixels.
    virtual Vec2 MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold) = 0;
    // Drawing outside `clip` is cut (scroll views); nullopt lifts the clip.
    virtual void SetClip(std::optional<Rect> clip) = 0;
    virtual void EndFrame() = 0;
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;

    // Kept frames. A backend that keeps the picture it last presented can redraw parts
    // of it: BeginPartialFrame starts a frame (in place of BeginFrame) that changes
    // nothing yet, and each RedrawArea then starts a pass in which `area` is cleared and
    // every command lands inside it only, until the next pass or EndFrame. False: there
    // is no kept picture (none yet, or the window lost it), and the caller draws a whole
    // frame instead.
    virtual bool BeginPartialFrame(Color /*clear*/) { return false; }
    virtual void RedrawArea(const Rect& /*area*/) {}

    // The bottom of the frame that stays the same from frame to frame (the background,
    // the lanes), straight after BeginFrame or RedrawArea. DrawBackdrop draws the picture
    // kept under `key`, clear colour included, in place of its commands, and false means
    // none is kept. BeginBackdrop(key) then asks to keep the commands up to EndBackdrop,
    // which also draws them; false: the backend keeps nothing, and the commands are
    // drawn as any others. `key` stands for the clear colour and the commands.
    virtual bool DrawBackdrop(uint64_t /*key*/) { return false; }
    virtual bool BeginBackdrop(uint64_t /*key*/) { return false; }
    virtual void EndBackdrop() {}

    // Off-screen pictures (the share card), drawn outside any screen frame. Between
    // BeginOffscreen and EndOffscreen every command lands in a picture of the reference
    // frame's size at one pixel per logical pixel, not on screen. A backend without one
    // answers false and the caller draws nothing.
    virtual bool BeginOffscreen(Color /*clear*/) { return false; }
    // Writes the centred `width` x `height` part of the off-screen picture as a PNG.
    virtual bool SaveOffscreenPng(int /*width*/, int /*height*/, const std::string& /*path*/) {
        return false;
    }
    virtual void EndOffscreen() {}
};

}  // namespace engine
