// Draws the desktop icon: a small board of tiles over the default skin's background,
// the bottom one a rainbow. The same shapes are written as SVG and rasterised to PNG,
// so the two never drift apart.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Channels run from 0 to 255 but stay floats, so blending and averaging lose nothing before the
// final rounding.
struct Rgb {
    float r, g, b;
};

// Skips the leading # and reads six hex digits: "#FF6B6B" gives 255, 107, 107.
Rgb Hex(const char* hex) {
    unsigned v = 0;
    std::sscanf(hex + 1, "%6x", &v);
    return {float((v >> 16) & 255), float((v >> 8) & 255), float(v & 255)};
}

// A rounded rectangle filled with a gradient of evenly spaced stops, vertical or horizontal.
struct Shape {
    // x and y are the top left corner, with y growing downwards, in pixels of the icon.
    float x, y, w, h, radius;
    // Needs at least one entry; a single one means a plain fill.
    std::vector<const char*> stops;
    bool horizontal = false;
};

constexpr int SIZE = 256;

// The order is the painting order: the background comes first and the tiles cover it. Gaps are 8
// wide, so the bottom tile spans 96 + 8 + 96 = 200.
std::vector<Shape> Design() {
    return {
        {8, 8, 240, 240, 52, {"#2A3050", "#1E2233"}},
        {28, 40, 96, 54, 12, {"#FCE94A"}},
        {132, 40, 96, 54, 12, {"#F03E3E"}},
        {28, 102, 96, 54, 12, {"#1C7ED6"}},
        {132, 102, 96, 54, 12, {"#D054E0"}},
        {28, 164, 200, 54, 12, {"#FF6B6B", "#FFD43B", "#51CF66", "#339AF0", "#CC5DE8"}, true},
    };
}

// Signed distance from a point to the rounded rectangle: negative inside.
float Distance(const Shape& s, float px, float py) {
    const float hx = s.w / 2, hy = s.h / 2;
    // Symmetry folds the point into one quadrant, measured from the centre of the corner arc. At
    // the middle of a 96 x 54 tile with radius 12, qx is -36 and qy is -15, so the result is -15 -
    // 12 = -27, the distance to the nearest edge.
    const float qx = std::fabs(px - (s.x + hx)) - (hx - s.radius);
    const float qy = std::fabs(py - (s.y + hy)) - (hy - s.radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - s.radius;
}

Rgb ColourAt(const Shape& s, float px, float py) {
    if (s.stops.size() == 1)
        return Hex(s.stops[0]);
    float t = s.horizontal ? (px - s.x) / s.w : (py - s.y) / s.h;
    t = std::clamp(t, 0.0f, 1.0f) * float(s.stops.size() - 1);
    // With five stops, t = 0.5 scales to 2 and hits the third stop exactly. At t = 1 it scales to
    // 4; the limit keeps i at 3 with f = 1, so i + 1 stays inside the list.
    const size_t i = std::min(size_t(t), s.stops.size() - 2);
    const float f = t - float(i);
    const Rgb a = Hex(s.stops[i]), b = Hex(s.stops[i + 1]);
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

bool WriteSvg(const std::string& path, const std::vector<Shape>& shapes) {
    std::ofstream out(path);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << SIZE << "\" height=\"" << SIZE
        << "\" viewBox=\"0 0 " << SIZE << ' ' << SIZE << "\">\n";
    for (size_t n = 0; n < shapes.size(); ++n) {
        const Shape& s = shapes[n];
        std::string fill = s.stops[0];
        if (s.stops.size() > 1) {
            // The shape's index makes the id unique. SVG gradients span the shape's own box from 0
            // to 1 by default, which matches how ColourAt measures t.
            out << "  <linearGradient id=\"g" << n << "\" x1=\"0\" y1=\"0\" x2=\""
                << (s.horizontal ? 1 : 0) << "\" y2=\"" << (s.horizontal ? 0 : 1) << "\">\n";
            for (size_t i = 0; i < s.stops.size(); ++i)
                out << "    <stop offset=\"" << float(i) / float(s.stops.size() - 1)
                    << "\" stop-color=\"" << s.stops[i] << "\"/>\n";
            out << "  </linearGradient>\n";
            fill = "url(#g" + std::to_string(n) + ")";
        }
        out << "  <rect x=\"" << s.x << "\" y=\"" << s.y << "\" width=\"" << s.w << "\" height=\""
            << s.h << "\" rx=\"" << s.radius << "\" fill=\"" << fill << "\"/>\n";
    }
    out << "</svg>\n";
    // Flushing brings out write errors that buffering would hide until the stream closes.
    return bool(out.flush());
}

// 4 x 4 samples a pixel: smooth edges without a renderer or a display.
bool WritePng(const std::string& path, const std::vector<Shape>& shapes) {
    // RGBA32 means the bytes lie as R, G, B, A on any machine, which the writes to p[0] to p[3]
    // rely on.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        return false;
    constexpr int GRID = 4;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            float r = 0, g = 0, b = 0, a = 0;  // premultiplied
            for (int sy = 0; sy < GRID; ++sy) {
                for (int sx = 0; sx < GRID; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid, at 0.125, 0.375, 0.625 and 0.875
                    // of the pixel.
                    const float px = float(x) + (float(sx) + 0.5f) / GRID;
                    const float py = float(y) + (float(sy) + 0.5f) / GRID;
                    float cr = 0, cg = 0, cb = 0, ca = 0;
                    // Later shapes overwrite the sample, the same stacking that SVG gives its
                    // elements.
                    for (const Shape& s : shapes) {
                        if (Distance(s, px, py) > 0)
                            continue;
                        const Rgb c = ColourAt(s, px, py);
                        cr = c.r, cg = c.g, cb = c.b, ca = 1;  // opaque shapes cover
                    }
                    r += cr, g += cg, b += cb, a += ca;
                }
            }
            // Rows are stepped by pitch, as a surface may pad them beyond SIZE * 4 bytes.
            uint8_t* p = pixels + y * surface->pitch + x * 4;
            const float n = GRID * GRID;
            // Straight alpha for PNG: divide the colour back out.
            p[0] = uint8_t(a > 0 ? std::lround(r / a) : 0);
            p[1] = uint8_t(a > 0 ? std::lround(g / a) : 0);
            p[2] = uint8_t(a > 0 ? std::lround(b / a) : 0);
            // `a` counts the covered samples: 8 of 16 give 127.5, rounded to 128. The colour is
            // averaged over covered samples only, so half-covered edges do not darken.
            p[3] = uint8_t(std::lround(a / n * 255));
        }
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace

// Returns 2 for wrong usage and 1 when a file cannot be written. The SVG comes first and stays on
// disk if the PNG then fails.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: blendrix_icon OUTPUT.svg OUTPUT.png\n");
        return 2;
    }
    const std::vector<Shape> shapes = Design();
    if (!WriteSvg(argv[1], shapes)) {
        std::fprintf(stderr, "blendrix_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    if (!WritePng(argv[2], shapes)) {
        std::fprintf(stderr, "blendrix_icon: cannot write %s: %s\n", argv[2], SDL_GetError());
        return 1;
    }
    return 0;
}
