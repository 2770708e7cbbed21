#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

// Text through SDL_ttf. Glyphs are rasterised at output resolution (white, so
// colour is a texture modulation) and kept per (text, pixel size, weight) until
// unused for a while, so an unchanged label costs one texture copy a frame.
class SdlTextRenderer {
public:
    static constexpr int MAX_PIXEL_SIZE = 512;  // larger text is drawn scaled up
    static constexpr int64_t EVICT_AFTER_FRAMES = 120;
    static constexpr size_t MAX_ENTRIES = 512;

    struct Stats {
        size_t entries = 0;
        int64_t rasterised = 0;  // strings turned into textures since start
    };

    SdlTextRenderer(SDL_Renderer* renderer, const std::string& fontDir);
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;
    ~SdlTextRenderer();

    bool Available() const { return !fontData[0].empty() || !fontData[1].empty(); }
    void Draw(const TextCommand& cmd, float outputScale);
    Vec2 Measure(const std::vector<TextRun>& runs, float fontSize, bool bold, float outputScale);
    // Drops what the last frames did not use.
    void EndFrame();
    Stats stats() const { return {entries.size(), rasterised}; }

private:
    struct Key {
        std::string text;
        int pixelSize;
        bool bold;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        int width = 0, height = 0;  // output pixels
        SDL_Texture* texture = nullptr;
        bool failed = false;
        int64_t lastUsed = 0;
    };
    struct Font {
        TTF_Font* font = nullptr;
        int64_t lastUsed = 0;
    };
    struct Segment;
    struct Layout;

    TTF_Font* FontFor(bool bold, int pixelSize);
    Entry* Lookup(const std::string& text, int pixelSize, bool bold, bool needTexture);
    Layout BuildLayout(const std::vector<TextRun>& runs, float fontSize, bool bold,
                       float outputScale, TextAlign align, bool needTextures);

    SDL_Renderer* renderer;
    bool ttfStarted = false;
    std::vector<char> fontData[2];        // regular, bold
    std::unordered_map<int, Font> fonts;  // key: pixel size * 2 + bold
    std::unordered_map<Key, Entry, KeyHash> entries;
    int64_t frame = 0;
    int64_t rasterised = 0;
    bool warnedRender = false;
};

}  // namespace engine
