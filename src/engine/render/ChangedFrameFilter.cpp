/*
 * Records a frame's draw calls and, when the frame ends, sends the target backend only what
 * differs from the last presented frame. Each draw method stores the call for replay and, if it
 * can show anything, a byte image, a hash and a bounding box for comparison. EndFrame matches
 * these against `shown`, then skips the frame, redraws a few areas or redraws everything. An
 * unchanging run of leading commands can be kept by the target as a backdrop. Boxes must never
 * come out too small, or stale pixels would stay on screen.
 */
#include "engine/render/ChangedFrameFilter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine {

namespace {
// What a backend makes of an opacity: nothing shows at 0 of 255.
bool Shows(float alpha) {
    // An alpha of 0.001 rounds to 0 and is hidden, while 0.002 gives 0.51, rounds to 1 and shows.
    // A NaN counts as hidden.
    return std::isfinite(alpha) && std::lround(mathf::Clamp01(alpha) * 255.0f) > 0;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// The upright box round `r` turned by `deg` about `pivot`, as the backends turn things.
Rect Turned(const Rect& r, Vec2 pivot, float deg) {
    // Whole turns such as 360 or 720 count as no turn, which keeps the box exact.
    if (std::fabs(std::remainder(deg, 360.0f)) < 1e-4f)
        return r;
    const float rad = deg * mathf::DEG2RAD;
    const float c = std::cos(rad), s = std::sin(rad);
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (const Vec2 corner :
         {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
        const Vec2 d = corner - pivot;
        // With y pointing down, a positive angle turns counterclockwise on screen: at 90 degrees
        // the offset (1, 0) becomes (0, -1). A 4 by 2 box turned so about its centre becomes 2 by
        // 4.
        const Vec2 p{pivot.x + d.x * c + d.y * s, pivot.y - d.x * s + d.y * c};
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Centred(Vec2 center, Vec2 size) {
    return {center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
}

Rect Grown(const Rect& r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

// Edge smoothing, rounding to pixels and a text's overhang spill this far out of a
// command's own box (reference pixels); the backend pads for its own pixel grid.
constexpr float SPILL = 2;
// Glyphs may reach past the measured box by this share of the font size.
constexpr float GLYPH_OVERHANG = 0.15f;
// A polyline's corner may stretch its band by this much (the mesher's miter limit).
constexpr float MITER = 2;

// How near a clip an area may come before it is kept away from it.
constexpr float CLIP_MARGIN = 8;

const Rect REFERENCE_FRAME{0, 0, REFERENCE_WIDTH, REFERENCE_HEIGHT};
}  // namespace

void ChangedFrameFilter::Frame::Clear() {
    bytes.clear();
    commands.clear();
    callOf.clear();
    boxes.clear();
    clips.clear();
    // Larger than any call index, so ChooseBackdrop's comparison cuts nothing in a frame without
    // SetClip calls.
    firstClipCall = SIZE_MAX;
}

void ChangedFrameFilter::PutBytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    frame.bytes.insert(frame.bytes.end(), bytes, bytes + size);
}

template <class T>
void ChangedFrameFilter::Put(const T& value) {
    // Raw bytes stand for the value only in such types; a string or vector would contribute its
    // pointer instead of its contents, so callers write those as a length and the elements.
    static_assert(std::is_trivially_copyable_v<T>);
    PutBytes(&value, sizeof(T));
}

// Gives the part of the frame a command can touch, empty when clipped away or off screen. A clip
// with a non-finite field is ignored, which can only make the box larger.
Rect ChangedFrameFilter::ClipBox(Rect box) const {
    box = Grown(box, SPILL);
    if (clip && std::isfinite(clip->x) && std::isfinite(clip->y) && std::isfinite(clip->w) &&
        std::isfinite(clip->h)) {
        // As the backends round it: out to whole pixels, an empty one hides everything.
        const float x0 = std::floor(clip->x), y0 = std::floor(clip->y);
        // A clip from 10.4 to 20.2 becomes 10 to 21, and the extra unit added below widens it to 9
        // to 22.
        const float x1 = std::ceil(clip->x + clip->w), y1 = std::ceil(clip->y + clip->h);
        if (x1 <= x0 || y1 <= y0)
            return {};
        box = FrameDamage::Intersect(box, Grown({x0, y0, x1 - x0, y1 - y0}, 1));
    }
    return FrameDamage::Intersect(box, REFERENCE_FRAME);
}

// Completes the entry whose bytes begin at `start`. The draw method must have recorded its call
// just before, because callOf takes the index of the newest call. Commands that draw nothing leave
// no entry, so changes to them cause no redraw, though their calls are still replayed.
void ChangedFrameFilter::Finish(size_t start, bool visible, Rect box) {
    box = visible ? ClipBox(box) : Rect{};
    // Written as a negation so that a NaN area is dropped too.
    if (!(FrameDamage::Area(box) > 0)) {
        frame.bytes.resize(start);  // draws nothing: no part of the picture
        return;
    }
    // The clip is part of what a command draws.
    Put(clip.has_value());
    if (clip) {
        Put(*clip);
        // Only a repeat of the latest clip is skipped; duplicates further back merely cost
        // AreasMeetClips another test.
        if (frame.clips.empty() || std::memcmp(&frame.clips.back(), &*clip, sizeof(Rect)) != 0)
            frame.clips.push_back(*clip);
    }
    const size_t size = frame.bytes.size() - start;
    frame.commands.push_back({FrameDamage::Hash(frame.bytes.data() + start, size), start, size});
    frame.callOf.push_back(frame.calls.calls.size() - 1);
    frame.boxes.push_back(box);
}

void ChangedFrameFilter::BeginFrame(Color clear) {
    frame.Clear();
    frame.calls.BeginFrame(clear);
    clip.reset();
}

void ChangedFrameFilter::DrawShape(const ShapeCommand& cmd) {
    frame.calls.DrawShape(cmd);
    const size_t start = frame.bytes.size();
    // The leading letter keeps kinds of command apart, and each array is preceded by its length so
    // that different commands cannot run together into the same bytes.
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
    bool visible = Finite(cmd.center) && Finite(cmd.size) && std::isfinite(cmd.rotationDeg) &&
                   cmd.size.x > 0 && cmd.size.y > 0;
    // Gradient stops stand in for the flat colour here, so one visible stop is enough even when
    // cmd.color is transparent.
    if (cmd.gradient && !cmd.gradientStops.empty())
        visible = visible && std::any_of(cmd.gradientStops.begin(), cmd.gradientStops.end(),
                                         [](const Color& c) { return Shows(c.a); });
    else
        visible = visible && Shows(cmd.color.a);
    Finish(start, visible,
           visible ? Turned(Centred(cmd.center, cmd.size), cmd.center, cmd.rotationDeg) : Rect{});
}

void ChangedFrameFilter::DrawPolyline(const PolylineCommand& cmd) {
    frame.calls.DrawPolyline(cmd);
    const size_t start = frame.bytes.size();
    Put('P');
    Put(cmd.points.size());
    PutBytes(cmd.points.data(), cmd.points.size() * sizeof(Vec2));
    Put(cmd.widths.size());
    PutBytes(cmd.widths.data(), cmd.widths.size() * sizeof(float));
    Put(cmd.colors.size());
    PutBytes(cmd.colors.data(), cmd.colors.size() * sizeof(Color));
    bool visible = cmd.points.size() >= 2 &&
                   std::all_of(cmd.points.begin(), cmd.points.end(), Finite) &&
                   (cmd.colors.empty() || std::any_of(cmd.colors.begin(), cmd.colors.end(),
                                                      [](const Color& c) { return Shows(c.a); }));
    Rect box{};
    if (visible) {
        // No widths at all counts as 1 pixel. Otherwise the widest finite one applies to the whole
        // line: a width of 6 grows the box by 6 / 2 * 2 = 6 on every side.
        float width = cmd.widths.empty() ? 1.0f : 0.0f;
        for (float w : cmd.widths)
            width = std::isfinite(w) ? std::max(width, w) : width;
        float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
        for (const Vec2& p : cmd.points) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
        box = Grown({x0, y0, x1 - x0, y1 - y0}, width / 2 * MITER);
    }
    Finish(start, visible, box);
}

// Places the measured text by its pivot, pads it and turns it about the position, not the box
// centre. Text measuring 100 by 20 at (200, 100) with a centred pivot spans x 150 to 250 and y 90
// to 110; at size 20 the overhang then adds 3 on each side.
Rect ChangedFrameFilter::TextBox(const TextCommand& cmd) {
    const float size = cmd.fontSize * cmd.scale;
    if (!(size > 0) || !std::isfinite(size) || !Finite(cmd.position) ||
        !std::isfinite(cmd.rotationDeg))
        return {};
    const Vec2 measured = target_.MeasureText(cmd.runs, size, cmd.bold);
    const Vec2 pivot{std::isfinite(cmd.pivot.x) ? cmd.pivot.x : 0.5f,
                     std::isfinite(cmd.pivot.y) ? cmd.pivot.y : 0.5f};
    const Rect box{cmd.position.x - pivot.x * measured.x, cmd.position.y - pivot.y * measured.y,
                   measured.x, measured.y};
    return Turned(Grown(box, GLYPH_OVERHANG * size), cmd.position, cmd.rotationDeg);
}

void ChangedFrameFilter::DrawText(const TextCommand& cmd) {
    frame.calls.DrawText(cmd);
    const size_t start = frame.bytes.size();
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
    const bool visible = Shows(cmd.color.a) && !cmd.runs.empty();
    // Hidden text skips TextBox, which saves asking the target to measure it.
    Finish(start, visible, visible ? TextBox(cmd) : Rect{});
}

void ChangedFrameFilter::DrawTexture(const TextureCommand& cmd) {
    frame.calls.DrawTexture(cmd);
    const size_t start = frame.bytes.size();
    Put('X');
    Put(cmd.texture.size());
    PutBytes(cmd.texture.data(), cmd.texture.size());
    Put(cmd.center);
    Put(cmd.size);
    Put(cmd.rotationDeg);
    Put(cmd.tint);
    const bool visible = Shows(cmd.tint.a) && Finite(cmd.center) && Finite(cmd.size) &&
                         std::isfinite(cmd.rotationDeg) && cmd.size.x > 0 && cmd.size.y > 0;
    Finish(start, visible,
           visible ? Turned(Centred(cmd.center, cmd.size), cmd.center, cmd.rotationDeg) : Rect{});
}

Vec2 ChangedFrameFilter::MeasureText(const std::vector<TextRun>& runs, float fontSize, bool bold) {
    return target_.MeasureText(runs, fontSize, bold);
}

void ChangedFrameFilter::SetClip(std::optional<Rect> c) {
    frame.calls.SetClip(c);
    // Any SetClip call counts, even one that removes the clip, since the backdrop must end before
    // the first of them.
    if (frame.firstClipCall == SIZE_MAX)
        frame.firstClipCall = frame.calls.calls.size() - 1;
    clip = c;
}

// True when a changed area comes near a clip's edge, which makes EndFrame redraw everything. An
// area well inside or well outside a clip is fine. For a clip spanning 0 to 100, an area from 20
// to 80 grows to 12 to 88 and fits the inner 8 to 92; one starting at 10 grows to 2 and does not.
bool ChangedFrameFilter::AreasMeetClips() const {
    for (const Rect& a : areas) {
        const Rect near = Grown(a, CLIP_MARGIN);
        for (const Rect& c : frame.clips) {
            const bool touches = FrameDamage::Area(FrameDamage::Intersect(near, c)) > 0;
            const Rect inner = Grown(c, -CLIP_MARGIN);
            const bool inside = near.x >= inner.x && near.y >= inner.y &&
                                near.x + near.w <= inner.x + inner.w &&
                                near.y + near.h <= inner.y + inner.h;
            if (touches && !inside)
                return true;
        }
    }
    return false;
}

bool ChangedFrameFilter::SameClear() const {
    return std::memcmp(&frame.calls.clearColor, &shown.calls.clearColor, sizeof(Color)) == 0;
}

// Picks how many leading commands, equal in both frames, form the backdrop. Must run before
// EndFrame swaps the frames, as it compares `shown` with `frame`.
void ChangedFrameFilter::ChooseBackdrop() {
    size_t equal = 0;
    if (shown.calls.framesBegun > 0 && SameClear()) {
        const size_t n = std::min(shown.commands.size(), frame.commands.size());
        while (equal < n && FrameDamage::Same(shown.commands[equal], shown.bytes,
                                              frame.commands[equal], frame.bytes))
            ++equal;
    }
    // Drawn straight on the frame, with no clip of its own.
    while (equal > 0 && frame.callOf[equal - 1] >= frame.firstClipCall)
        --equal;
    if (equal == 0) {
        backdropCommands = backdropCalls = 0;
        backdropKept = false;
        return;
    }
    // The backdrop the backend has stays while its commands do; it never grows, so a
    // part that keeps changing is left out of it for good after the first change.
    if (!backdropKept || backdropCommands > equal) {
        backdropCommands = equal;
        // The key chains the clear colour and the command hashes in order, so a different
        // background or sequence gives a different key.
        uint64_t key = FrameDamage::Hash(
            reinterpret_cast<const unsigned char*>(&frame.calls.clearColor), sizeof(Color));
        for (size_t i = 0; i < equal; ++i)
            key = FrameDamage::Hash(reinterpret_cast<const unsigned char*>(&frame.commands[i].hash),
                                    sizeof(uint64_t), key);
        backdropKey = key;
        backdropKept = false;
    }
    // Recomputed every time, because calls that draw nothing have no command and their number may
    // vary while the commands stay equal.
    backdropCalls = frame.callOf[backdropCommands - 1] + 1;
}

void ChangedFrameFilter::EndFrame() {
    frame.calls.EndFrame();
    presented = false;
    areas.clear();
    bool whole = !shownValid || !SameClear();
    if (!whole) {
        FrameDamage::Match(shown.commands, shown.bytes, frame.commands, frame.bytes, shownMatched,
                           frameMatched);
        std::vector<Rect> changed;
        // Both sides are needed: the old box of a moved shape has to be repainted without it, and
        // the new box with it.
        for (size_t i = 0; i < shownMatched.size(); ++i) {
            if (!shownMatched[i])
                changed.push_back(shown.boxes[i]);
        }
        for (size_t i = 0; i < frameMatched.size(); ++i) {
            if (!frameMatched[i])
                changed.push_back(frame.boxes[i]);
        }
        if (changed.empty()) {
            // The target gets no calls and `shown` stays as it is, so the next frame is still
            // compared with what is on screen.
            ++skippedCount;
            return;
        }
        areas = FrameDamage::Cover(std::move(changed), MAX_AREAS);
        float area = 0;
        for (const Rect& r : areas)
            area += FrameDamage::Area(r);
        // Past this share, or near a clip's edge, the areas are given up for one full redraw.
        whole = area > WHOLE_FRAME_SHARE * FrameDamage::Area(REFERENCE_FRAME) || AreasMeetClips();
    }
    ChooseBackdrop();
    if (!whole && target_.BeginPartialFrame(frame.calls.clearColor)) {
        for (const Rect& r : areas) {
            // The full call list is replayed for each area, so every extra area costs another pass
            // over the frame.
            target_.RedrawArea(r);
            Replay();
        }
        ++partialCount;
    } else {
        // Also reached when the target refuses a partial frame, so areas computed earlier must go.
        areas.clear();
        target_.BeginFrame(frame.calls.clearColor);
        Replay();
    }
    target_.EndFrame();
    // The old `shown` becomes the next recording's storage, which BeginFrame clears.
    std::swap(shown, frame);
    shownValid = true;
    presented = true;
    ++presentedCount;
}

void ChangedFrameFilter::Replay() {
    const size_t calls = frame.calls.calls.size();
    if (backdropCommands > 0) {
        if (target_.DrawBackdrop(backdropKey)) {
            backdropKept = true;
        } else {
            // If the target declines to keep a backdrop, its calls are still sent as ordinary
            // drawing, and EndBackdrop is called only after a BeginBackdrop that succeeded.
            backdropKept = target_.BeginBackdrop(backdropKey);
            ReplayCalls(0, backdropCalls);
            if (backdropKept)
                target_.EndBackdrop();
        }
    }
    ReplayCalls(backdropCommands > 0 ? backdropCalls : 0, calls);
}

// Sends the calls in [from, to) in recorded order, clip changes included, since each clip governs
// the draws after it.
void ChangedFrameFilter::ReplayCalls(size_t from, size_t to) {
    using Kind = RecordingRenderBackend::Kind;
    const RecordingRenderBackend& r = frame.calls;
    for (size_t i = from; i < to; ++i) {
        const RecordingRenderBackend::Call& call = r.calls[i];
        switch (call.kind) {
            case Kind::Shape:
                target_.DrawShape(r.shapes[call.index]);
                break;
            case Kind::Polyline:
                target_.DrawPolyline(r.polylines[call.index]);
                break;
            case Kind::Text:
                target_.DrawText(r.texts[call.index]);
                break;
            case Kind::Texture:
                target_.DrawTexture(r.textures[call.index]);
                break;
            case Kind::Clip:
                target_.SetClip(r.clips[call.index]);
                break;
        }
    }
}

bool ChangedFrameFilter::SaveScreenshot(const std::string& pngPath) {
    return target_.SaveScreenshot(pngPath);
}

}  // namespace engine
