/*
 * Lays out, measures and draws runs of text with SDL_ttf. BuildLayout does the shared work: it
 * splits runs into lines, gets each piece of text from Lookup and places the pieces on common
 * baselines; Measure keeps only the resulting size, while Draw copies the textures to the
 * renderer. Fonts are opened per pixel size from file bytes held in memory, and both fonts and
 * text entries are stamped with the current frame when used. EndFrame advances that frame count
 * and drops what has gone unused, so it has to run once per frame, after the drawing.
 */
#include "platform/sdl/SdlTextRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/Log.h"

namespace engine {

namespace {

// The index is the weight, 0 regular and 1 bold, and matches the index into fontData.
constexpr const char* FONT_FILES[2] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};

// Opens at the end so that tellg gives the size, then has to seek back before reading. An empty
// file, a failed tellg (-1) and anything above 64 MiB are refused.
bool ReadFile(const std::string& path, std::vector<char>& out) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size <= 0 || size > (64 << 20))
        return false;
    out.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(out.data(), static_cast<std::streamsize>(size)));
}

Uint8 Channel(float v) {
    return std::isfinite(v) ? static_cast<Uint8>(std::lround(mathf::Clamp01(v) * 255.0f)) : 0;
}

}  // namespace

// A placed piece of text. The entry is borrowed from the cache and stays valid until EndFrame, the
// only place that erases entries before destruction.
struct SdlTextRenderer::Segment {
    Entry* entry;
    float x, y, w, h;  // logical pixels from the box's top-left
};

// The size covers the whole box: the widest line by the sum of the line heights.
struct SdlTextRenderer::Layout {
    std::vector<Segment> segments;
    Vec2 size;
};

// Mixes all three key fields, so the same text in another size or weight normally lands elsewhere.
// Collisions do no harm, as the map still compares whole keys.
size_t SdlTextRenderer::KeyHash::operator()(const Key& k) const {
    return std::hash<std::string>()(k.text) ^ (static_cast<size_t>(k.pixelSize) * 2654435761u) ^
           (k.bold ? 0x9e3779b9u : 0u);
}

// Does not throw on failure. If SDL_ttf does not start, the font data stays empty and FontFor has
// nothing to open; if one weight is missing, the other stands in for it.
SdlTextRenderer::SdlTextRenderer(SDL_Renderer* renderer, const std::string& fontDir)
    : renderer(renderer) {
    if (TTF_Init() != 0) {
        Log::Error(std::string("blendrix: text disabled: SDL_ttf did not start (") +
                   TTF_GetError() + ")");
        return;
    }
    ttfStarted = true;
    std::string missing;
    for (int i = 0; i < 2; ++i) {
        const std::string path = fontDir + "/" + FONT_FILES[i];
        if (!ReadFile(path, fontData[i]))
            missing += (missing.empty() ? "" : ", ") + path;
    }
    if (!missing.empty()) {
        Log::Error("blendrix: cannot read font " + missing +
                   (Available() ? "; using the other weight" : "; text will not be drawn") +
                   " (install fonts-dejavu-core)");
    }
}

// Fonts must be closed before TTF_Quit, and the textures need their renderer, so this has to run
// while the renderer still exists. TTF_Quit is called only to balance a successful TTF_Init.
SdlTextRenderer::~SdlTextRenderer() {
    for (auto& [key, entry] : entries) {
        if (entry.texture != nullptr)
            SDL_DestroyTexture(entry.texture);
    }
    for (auto& [key, font] : fonts)
        TTF_CloseFont(font.font);
    if (ttfStarted)
        TTF_Quit();
}

// Returns a cached or newly opened font, or null when neither weight was loaded or opening fails.
// The pointer belongs to the cache, so callers must not close it.
TTF_Font* SdlTextRenderer::FontFor(bool bold, int pixelSize) {
    int weight = bold ? 1 : 0;
    if (fontData[weight].empty())
        weight = 1 - weight;
    if (fontData[weight].empty())
        return nullptr;
    // Weight is 0 or 1, so each pair has its own key: size 24 gives 48 regular and 49 bold. It is
    // the weight after the fallback, so both requests share one font when a file is missing.
    const int key = pixelSize * 2 + weight;
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        // From memory: opening a size costs no file read.
        SDL_RWops* rw =
            SDL_RWFromConstMem(fontData[weight].data(), static_cast<int>(fontData[weight].size()));
        // The stream does not copy the bytes, and the font reads from them while it is open, so
        // fontData must not change. The 1 makes SDL_ttf close the stream, also on failure.
        TTF_Font* font = rw != nullptr ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
        if (font == nullptr) {
            if (!warnedRender)
                Log::Error(std::string("blendrix: cannot open font at size ") +
                           std::to_string(pixelSize) + " (" + TTF_GetError() + ")");
            // The flag is shared with Lookup, so one message stands for all later failures. The
            // failure is not cached here; the next call tries again.
            warnedRender = true;
            return nullptr;
        }
        it = fonts.emplace(key, Font{font, frame}).first;
    }
    it->second.lastUsed = frame;
    return it->second.font;
}

// Finds or adds the entry for one line-free piece of text. Measuring needs only its size, so the
// texture waits until a draw first asks for it. Null means the text cannot be used.
SdlTextRenderer::Entry* SdlTextRenderer::Lookup(const std::string& text, int pixelSize, bool bold,
                                                bool needTexture) {
    auto [it, inserted] = entries.try_emplace(Key{text, pixelSize, bold});
    Entry& entry = it->second;
    entry.lastUsed = frame;
    if (inserted) {
        TTF_Font* font = FontFor(bold, pixelSize);
        // A failed entry stays failed while it is in the cache, which avoids a new attempt every
        // frame.
        if (font == nullptr || TTF_SizeUTF8(font, text.c_str(), &entry.width, &entry.height) != 0)
            entry.failed = true;
    }
    if (needTexture && entry.texture == nullptr && !entry.failed) {
        TTF_Font* font = FontFor(bold, pixelSize);
        // Rendered in white so that the colour factors set in Draw can give any tint; one texture
        // then serves every colour.
        SDL_Surface* surface =
            font != nullptr
                ? TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})
                : nullptr;
        if (surface != nullptr) {
            entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
            // The surface's own size replaces the measured one, so the texture is not stretched if
            // the two differ.
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
        }
        if (entry.texture == nullptr) {
            if (!warnedRender)
                Log::Warning("text not drawn: '" + text + "' (" + SDL_GetError() + ")");
            warnedRender = true;
            entry.failed = true;
        } else {
            SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
            ++rasterised;
        }
    }
    return entry.failed ? nullptr : &entry;
}

// Measure and Draw both come through here with the same sizes, which keeps the measured box and
// the drawn text in agreement. Positions are logical pixels from the top-left of the box.
SdlTextRenderer::Layout SdlTextRenderer::BuildLayout(const std::vector<TextRun>& runs,
                                                     float fontSize, bool bold, float outputScale,
                                                     TextAlign align, bool needTextures) {
    struct Piece {
        Entry* entry;
        float w, h, ascent, shift;
    };
    struct Line {
        std::vector<Piece> pieces;
        float width = 0, above = 0, below = 0;
    };
    std::vector<Line> lines(1);
    for (const TextRun& run : runs) {
        const float sizeScale =
            run.sizeScale > 0 && std::isfinite(run.sizeScale) ? run.sizeScale : 1.0f;
        const float pixels = fontSize * sizeScale * outputScale;
        // The negated test also catches NaN. A run skipped here adds no line breaks either.
        if (!(pixels >= 0.5f) || !std::isfinite(pixels))
            continue;
        // Rasterise at whole pixel sizes and stretch the small remainder, so a
        // size animation does not make a new texture every frame.
        const int pixelSize = std::clamp(static_cast<int>(std::lround(pixels)), 1, MAX_PIXEL_SIZE);
        // Turns texture pixels into logical ones. Font size 20 at output scale 1.33 is 26.6
        // pixels, rasterised at 27; a texture 270 wide then counts as 270 * 26.6 / 27 / 1.33 =
        // 200. Sizes over MAX_PIXEL_SIZE are stretched up the same way.
        const float toLogical = pixels / static_cast<float>(pixelSize) / outputScale;
        TTF_Font* font = FontFor(bold, pixelSize);
        if (font == nullptr)
            continue;
        const float ascent = static_cast<float>(TTF_FontAscent(font)) * toLogical;
        // SDL_ttf gives the descent as a negative number, while the line needs a distance below
        // the baseline.
        const float descent = static_cast<float>(-TTF_FontDescent(font)) * toLogical;
        const float shift = std::isfinite(run.baselineShift) ? run.baselineShift * fontSize : 0.0f;
        size_t start = 0;
        for (;;) {
            const size_t end = run.text.find('\n', start);
            const std::string piece =
                run.text.substr(start, end == std::string::npos ? end : end - start);
            // An empty piece has no entry but still brings its ascent and descent, so the blank
            // line in "a\n\nb" keeps its height.
            Entry* entry = piece.empty() ? nullptr : Lookup(piece, pixelSize, bold, needTextures);
            Line& line = lines.back();
            const float w = entry ? static_cast<float>(entry->width) * toLogical : 0.0f;
            const float h = entry ? static_cast<float>(entry->height) * toLogical : 0.0f;
            if (line.pieces.empty()) {
                // The first piece sets these instead of being compared with 0, because a raised
                // piece can end above the baseline: descent 5 with shift 6 gives -1.
                line.above = ascent + shift;
                line.below = descent - shift;
            } else {
                line.above = std::max(line.above, ascent + shift);
                line.below = std::max(line.below, descent - shift);
            }
            line.pieces.push_back({entry, w, h, ascent, shift});
            line.width += w;
            if (end == std::string::npos)
                break;
            lines.emplace_back();
            start = end + 1;
        }
    }

    Layout layout;
    for (const Line& line : lines)
        layout.size.x = std::max(layout.size.x, line.width);
    float y = 0;
    for (const Line& line : lines) {
        // This happens only when no run was usable; the height is then 0.
        if (line.pieces.empty())
            continue;
        float x = 0;
        if (align == TextAlign::Center)
            x = (layout.size.x - line.width) / 2;
        else if (align == TextAlign::Right)
            x = layout.size.x - line.width;
        // Pieces of different sizes share this baseline, and a positive shift lifts a piece above
        // it.
        const float baseline = y + line.above;
        for (const Piece& p : line.pieces) {
            if (p.entry != nullptr)
                layout.segments.push_back({p.entry, x, baseline - p.shift - p.ascent, p.w, p.h});
            x += p.w;
        }
        y += line.above + line.below;
    }
    layout.size.y = y;
    return layout;
}

// Makes no textures. Alignment moves lines inside the box but does not change its size, so Left
// serves for all.
Vec2 SdlTextRenderer::Measure(const std::vector<TextRun>& runs, float fontSize, bool bold,
                              float outputScale) {
    if (!Available() || !(fontSize > 0) || !std::isfinite(fontSize))
        return {};
    return BuildLayout(runs, fontSize, bold, outputScale, TextAlign::Left, false).size;
}

void SdlTextRenderer::Draw(const TextCommand& cmd, float outputScale) {
    const float size = cmd.fontSize * cmd.scale;
    if (!Available() || !(size > 0) || !std::isfinite(size) || !std::isfinite(cmd.position.x) ||
        !std::isfinite(cmd.position.y) || !std::isfinite(cmd.rotationDeg))
        return;
    const Uint8 alpha = Channel(cmd.color.a);
    if (alpha == 0)
        return;
    const Layout layout = BuildLayout(cmd.runs, size, cmd.bold, outputScale, cmd.align, true);
    const Vec2 pivot{std::isfinite(cmd.pivot.x) ? cmd.pivot.x : 0.5f,
                     std::isfinite(cmd.pivot.y) ? cmd.pivot.y : 0.5f};
    // The pivot is the fraction of the box that lands on the position: with width 200, pivot 0.5
    // and position 300, the box starts at 200.
    const Vec2 origin{cmd.position.x - pivot.x * layout.size.x,
                      cmd.position.y - pivot.y * layout.size.y};
    // The remainder makes full turns count as upright, so 360 degrees still takes the sharp path
    // below.
    const bool rotated = std::fabs(std::remainder(cmd.rotationDeg, 360.0f)) > 0.01f;
    const float rad = cmd.rotationDeg * mathf::DEG2RAD;
    const float cosA = std::cos(rad), sinA = std::sin(rad);
    for (const Segment& seg : layout.segments) {
        SDL_Texture* texture = seg.entry->texture;
        if (texture == nullptr)
            continue;
        SDL_SetTextureColorMod(texture, Channel(cmd.color.r), Channel(cmd.color.g),
                               Channel(cmd.color.b));
        SDL_SetTextureAlphaMod(texture, alpha);
        if (!rotated) {
            // On whole output pixels the glyphs map one to one and stay sharp.
            const SDL_FRect dst{std::round((origin.x + seg.x) * outputScale) / outputScale,
                                std::round((origin.y + seg.y) * outputScale) / outputScale, seg.w,
                                seg.h};
            SDL_RenderCopyF(renderer, texture, nullptr, &dst);
            continue;
        }
        // SDL turns each texture about its own centre, so that centre must first be carried around
        // the position. With y pointing down, a quarter turn takes a centre 10 to the right to one
        // 10 above.
        const Vec2 d{origin.x + seg.x + seg.w / 2 - cmd.position.x,
                     origin.y + seg.y + seg.h / 2 - cmd.position.y};
        const Vec2 c{cmd.position.x + d.x * cosA + d.y * sinA,
                     cmd.position.y - d.x * sinA + d.y * cosA};
        const SDL_FRect dst{c.x - seg.w / 2, c.y - seg.h / 2, seg.w, seg.h};
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -cmd.rotationDeg, nullptr,
                          SDL_FLIP_NONE);
    }
}

void SdlTextRenderer::EndFrame() {
    // Counting up first makes the frame just drawn `frame - 1`, which the test in the capped
    // eviction relies on.
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > EVICT_AFTER_FRAMES) {
            if (it->second.texture != nullptr)
                SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    if (entries.size() > MAX_ENTRIES) {
        // Over the cap within the window: the least recently used go first.
        std::vector<int64_t> ages;
        ages.reserve(entries.size());
        for (const auto& [key, entry] : entries)
            ages.push_back(entry.lastUsed);
        // At least 1 here, so `drop - 1` is a valid index.
        const size_t drop = entries.size() - MAX_ENTRIES;
        std::nth_element(ages.begin(), ages.begin() + static_cast<long>(drop - 1), ages.end());
        // The latest stamp among the `drop` oldest: stamps 3, 9, 5, 7 with two to drop give 5, so
        // 3 and 5 go. Equal stamps could match more entries, hence the count in the loop.
        const int64_t cutoff = ages[drop - 1];
        size_t dropped = 0;
        for (auto it = entries.begin(); it != entries.end() && dropped < drop;) {
            // Entries used in the frame just drawn are spared, even if the cache then stays over
            // its cap; dropping them would mean rasterising them again at once.
            if (it->second.lastUsed <= cutoff && it->second.lastUsed < frame - 1) {
                if (it->second.texture != nullptr)
                    SDL_DestroyTexture(it->second.texture);
                it = entries.erase(it);
                ++dropped;
            } else {
                ++it;
            }
        }
    }
    // Closing a font leaves the textures made from it intact, and FontFor opens it again when
    // needed.
    for (auto it = fonts.begin(); it != fonts.end();) {
        if (frame - it->second.lastUsed > EVICT_AFTER_FRAMES) {
            TTF_CloseFont(it->second.font);
            it = fonts.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
