#include "platform/sdl/ShapeMesher.h"

#include <array>
#include <cmath>

#include "engine/RenderBackend.h"
#include "platform/sdl/CoverageMap.h"

namespace engine {

namespace {

// Below this a corner is too small to see; it still gets a ramp so rotated
// rectangles keep smooth edges.
constexpr float MIN_AA_RADIUS_PX = 1.0f;
constexpr float RING_MAX_ERROR_PX = 0.125f;  // how far the polygon may stray from the circle
constexpr float MITER_LIMIT = 2.0f;

struct Poly {
    // A quad cut by at most three planes has at most seven corners.
    std::array<MeshVertex, 12> v;
    int n = 0;
    void Add(const MeshVertex& vertex) { v[static_cast<size_t>(n++)] = vertex; }
};

// Keeps points where a * x + b * y + c >= 0, in the shape's local frame.
struct Plane {
    float a = 0, b = 0, c = 0;
    float Eval(Vec2 p) const { return a * p.x + b * p.y + c; }
};

// A convex piece of the visible region; the region is the union of its pieces.
struct Piece {
    std::array<Plane, 2> planes;
    int count = 0;
};

MeshVertex Mix(const MeshVertex& p, const MeshVertex& q, float t) {
    return {p.pos + (q.pos - p.pos) * t, p.uv + (q.uv - p.uv) * t,
            mathf::LerpUnclamped(p.color, q.color, t)};
}

Poly Clip(const Poly& in, const Plane& plane) {
    Poly out;
    for (int i = 0; i < in.n; ++i) {
        const MeshVertex& p = in.v[static_cast<size_t>(i)];
        const MeshVertex& q = in.v[static_cast<size_t>((i + 1) % in.n)];
        const float dp = plane.Eval(p.pos);
        const float dq = plane.Eval(q.pos);
        if (dp >= 0)
            out.Add(p);
        if ((dp >= 0) != (dq >= 0))
            out.Add(Mix(p, q, dp / (dp - dq)));
    }
    return out;
}

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

// What of the shape a fill amount leaves: horizontal grows from the left,
// vertical from the bottom, radial clockwise from twelve o'clock.
std::vector<Piece> VisibleRegion(FillMethod method, float amount, float hw, float hh) {
    if (method == FillMethod::None || !std::isfinite(amount) || amount >= 1)
        return {Piece{}};
    if (amount <= 0)
        return {};
    switch (method) {
        case FillMethod::Horizontal: {
            Piece piece;
            piece.planes[0] = {-1, 0, -hw + 2 * hw * amount};
            piece.count = 1;
            return {piece};
        }
        case FillMethod::Vertical: {
            Piece piece;
            piece.planes[0] = {0, 1, -(hh - 2 * hh * amount)};
            piece.count = 1;
            return {piece};
        }
        case FillMethod::Radial360: {
            // Quarter-turn wedges stay convex, so each is two planes.
            std::vector<Piece> pieces;
            const float sweep = amount * 2 * mathf::PI;
            for (float from = 0; from < sweep; from += mathf::PI / 2) {
                const float to = std::min(from + mathf::PI / 2, sweep);
                const Vec2 d0{std::sin(from), -std::cos(from)};
                const Vec2 d1{std::sin(to), -std::cos(to)};
                Piece piece;
                piece.planes[0] = {-d0.y, d0.x, 0};
                piece.planes[1] = {d1.y, -d1.x, 0};
                piece.count = 2;
                pieces.push_back(piece);
            }
            return pieces;
        }
        case FillMethod::None:
            break;
    }
    return {Piece{}};
}

// Clips local-frame polygons to the visible region and appends them placed on screen.
class Emitter {
public:
    Emitter(const ShapeCommand& cmd, Mesh& out)
        : out(out),
          centre(cmd.center),
          pieces(VisibleRegion(cmd.fill, cmd.fillAmount, cmd.size.x / 2, cmd.size.y / 2)) {
        // Counter-clockwise on screen, where y points down.
        const float rad = cmd.rotationDeg * mathf::DEG2RAD;
        cosA = std::cos(rad);
        sinA = std::sin(rad);
    }

    void Emit(const Poly& poly) {
        for (const Piece& piece : pieces) {
            Poly p = poly;
            for (int i = 0; i < piece.count && p.n >= 3; ++i)
                p = Clip(p, piece.planes[static_cast<size_t>(i)]);
            if (p.n < 3)
                continue;
            const int base = static_cast<int>(out.vertices.size());
            for (int i = 0; i < p.n; ++i) {
                MeshVertex v = p.v[static_cast<size_t>(i)];
                v.pos = {centre.x + v.pos.x * cosA + v.pos.y * sinA,
                         centre.y - v.pos.x * sinA + v.pos.y * cosA};
                out.vertices.push_back(v);
            }
            for (int i = 1; i + 1 < p.n; ++i) {
                out.indices.push_back(base);
                out.indices.push_back(base + i);
                out.indices.push_back(base + i + 1);
            }
        }
    }

private:
    Mesh& out;
    Vec2 centre;
    std::vector<Piece> pieces;
    float cosA = 1, sinA = 0;
};

// Colour at local height y: the flat colour, or the gradient's stops spread evenly top to bottom.
class Paint {
public:
    explicit Paint(const ShapeCommand& cmd)
        : cmd(cmd), useGradient(cmd.gradient && !cmd.gradientStops.empty()) {}
    bool UsesGradient() const { return useGradient; }
    Color At(float y) const {
        if (!useGradient)
            return cmd.color;
        const auto& stops = cmd.gradientStops;
        const float h = cmd.size.y;
        const float t = mathf::Clamp01((y + h / 2) / h) * static_cast<float>(stops.size() - 1);
        const size_t i = std::min(static_cast<size_t>(t), stops.size() - 1);
        if (i + 1 >= stops.size())
            return stops.back();
        return mathf::LerpUnclamped(stops[i], stops[i + 1], t - static_cast<float>(i));
    }

private:
    const ShapeCommand& cmd;
    bool useGradient;
};

bool AxisAligned(float rotationDeg) {
    const float r = std::fmod(std::fabs(rotationDeg), 90.0f);
    return r < 0.01f || r > 89.99f;
}

struct Break {
    float pos;
    float tex;
};

// Nine-slice of a quarter-disc texture: corners from the disc, edges from its
// last row and column, the middle from its opaque corner texel.
int BuildPanel(const ShapeCommand& cmd, float scale, Mesh& out) {
    const float hw = cmd.size.x / 2;
    const float hh = cmd.size.y / 2;
    float rx = 0, ry = 0;
    if (cmd.kind == ShapeKind::RoundedRect)
        rx = ry = std::clamp(std::isfinite(cmd.cornerRadius) ? cmd.cornerRadius : 0.0f, 0.0f,
                             std::min(hw, hh));
    if (cmd.kind == ShapeKind::Circle) {
        rx = hw;
        ry = hh;
    }
    // An unrotated rectangle keeps hard edges so that panels laid side by side
    // show no seam.
    const bool smooth = !(cmd.kind == ShapeKind::Rect && AxisAligned(cmd.rotationDeg));
    int size = 0;
    float fx = 0, fy = 0, corner = 0;
    if (smooth) {
        rx = std::min(std::max(rx, MIN_AA_RADIUS_PX / scale), hw);
        ry = std::min(std::max(ry, MIN_AA_RADIUS_PX / scale), hh);
        size = CoverageMap::SizeFor(std::max(rx, ry) * scale);
        const float radius = CoverageMap::RadiusTexels(size);
        fx = CoverageMap::PAD * rx / radius;
        fy = CoverageMap::PAD * ry / radius;
        corner = (static_cast<float>(size) - 0.5f) / static_cast<float>(size);
    }
    const std::array<Break, 4> xs{
        {{-hw - fx, 0}, {-hw + rx, corner}, {hw - rx, corner}, {hw + fx, 0}}};
    std::vector<Break> ys{{-hh - fy, 0}, {-hh + ry, corner}, {hh - ry, corner}, {hh + fy, 0}};
    const Paint paint(cmd);
    if (paint.UsesGradient()) {
        // A row of vertices at every stop keeps the colour exact between them.
        const size_t n = cmd.gradientStops.size();
        for (size_t k = 1; k + 1 < n; ++k) {
            const float y = -hh + cmd.size.y * static_cast<float>(k) / static_cast<float>(n - 1);
            for (size_t j = 0; j + 1 < ys.size(); ++j) {
                if (y > ys[j].pos && y < ys[j + 1].pos) {
                    const float t = (y - ys[j].pos) / (ys[j + 1].pos - ys[j].pos);
                    ys.insert(ys.begin() + static_cast<long>(j) + 1,
                              {y, mathf::LerpUnclamped(ys[j].tex, ys[j + 1].tex, t)});
                    break;
                }
            }
        }
    }
    Emitter emitter(cmd, out);
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        if (ys[j + 1].pos <= ys[j].pos)
            continue;
        const Color top = paint.At(ys[j].pos);
        const Color bottom = paint.At(ys[j + 1].pos);
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            if (xs[i + 1].pos <= xs[i].pos)
                continue;
            Poly cell;
            cell.Add({{xs[i].pos, ys[j].pos}, {xs[i].tex, ys[j].tex}, top});
            cell.Add({{xs[i + 1].pos, ys[j].pos}, {xs[i + 1].tex, ys[j].tex}, top});
            cell.Add({{xs[i + 1].pos, ys[j + 1].pos}, {xs[i + 1].tex, ys[j + 1].tex}, bottom});
            cell.Add({{xs[i].pos, ys[j + 1].pos}, {xs[i].tex, ys[j + 1].tex}, bottom});
            emitter.Emit(cell);
        }
    }
    return size;
}

// A band of quads around the rim; vertex alpha fades it out half a pixel
// either side of both edges.
void BuildRing(const ShapeCommand& cmd, float scale, Mesh& out) {
    const float hw = cmd.size.x / 2;
    const float hh = cmd.size.y / 2;
    const float band = cmd.thickness;
    if (!(band > 0) || !std::isfinite(band))
        return;
    const float fringe = 0.5f / scale;
    const float strength = std::min(1.0f, band * scale);
    // Depths from the outer rim inwards, with the alpha each carries.
    std::array<float, 4> depth{-fringe, std::min(fringe, band / 2),
                               std::max(band - fringe, band / 2), band + fringe};
    std::array<float, 4> alpha{0, strength, strength, 0};
    if (band + fringe >= std::min(hw, hh)) {
        // The hole has closed: the band runs solid to the centre.
        depth[2] = depth[3] = std::max(hw, hh);
        alpha[3] = strength;
    }
    const float radiusPx = std::max(hw, hh) * scale;
    int segments = static_cast<int>(
        std::ceil(mathf::PI / std::sqrt(2 * RING_MAX_ERROR_PX / std::max(radiusPx, 1.0f))));
    segments = std::clamp((segments + 3) / 4 * 4, 16, 512);

    const Paint paint(cmd);
    Emitter emitter(cmd, out);
    auto at = [&](int k, size_t d) {
        const float angle = 2 * mathf::PI * static_cast<float>(k) / static_cast<float>(segments);
        const Vec2 pos{std::cos(angle) * std::max(hw - depth[d], 0.0f),
                       std::sin(angle) * std::max(hh - depth[d], 0.0f)};
        Color c = paint.At(pos.y);
        c.a *= alpha[d];
        return MeshVertex{pos, {0, 0}, c};
    };
    for (int k = 0; k < segments; ++k) {
        for (size_t d = 0; d + 1 < depth.size(); ++d) {
            if (depth[d + 1] <= depth[d])
                continue;
            Poly quad;
            quad.Add(at(k, d));
            quad.Add(at(k + 1, d));
            quad.Add(at(k + 1, d + 1));
            quad.Add(at(k, d + 1));
            emitter.Emit(quad);
        }
    }
}

Vec2 Normalized(Vec2 v) {
    const float len = v.Length();
    return len > 1e-6f ? v * (1.0f / len) : Vec2{};
}

}  // namespace

int ShapeMesher::Build(const ShapeCommand& cmd, float pixelScale, Mesh& out) {
    const float scale = (pixelScale > 0 && std::isfinite(pixelScale)) ? pixelScale : 1.0f;
    if (!Finite(cmd.center) || !Finite(cmd.size) || !std::isfinite(cmd.rotationDeg))
        return 0;
    if (!(cmd.size.x > 0) || !(cmd.size.y > 0))
        return 0;
    if (cmd.kind == ShapeKind::Ring) {
        BuildRing(cmd, scale, out);
        return 0;
    }
    return BuildPanel(cmd, scale, out);
}

void ShapeMesher::BuildPolyline(const PolylineCommand& cmd, float pixelScale, Mesh& out) {
    const float scale = (pixelScale > 0 && std::isfinite(pixelScale)) ? pixelScale : 1.0f;
    const auto& pts = cmd.points;
    if (pts.size() < 2)
        return;
    for (const Vec2& p : pts) {
        if (!Finite(p))
            return;
    }
    const float fringe = 0.5f / scale;
    auto widthAt = [&](size_t i) {
        if (cmd.widths.empty())
            return 1.0f;
        const float w = cmd.widths[std::min(i, cmd.widths.size() - 1)];
        return std::isfinite(w) ? std::max(w, 0.0f) : 0.0f;
    };
    auto colorAt = [&](size_t i) {
        return cmd.colors.empty() ? Color::White() : cmd.colors[std::min(i, cmd.colors.size() - 1)];
    };

    const int base = static_cast<int>(out.vertices.size());
    Vec2 lastNormal{0, -1};
    for (size_t i = 0; i < pts.size(); ++i) {
        const Vec2 in = i > 0 ? Normalized(pts[i] - pts[i - 1]) : Vec2{};
        const Vec2 outDir = i + 1 < pts.size() ? Normalized(pts[i + 1] - pts[i]) : Vec2{};
        Vec2 tangent = Normalized(in + outDir);
        if (tangent == Vec2{})
            tangent = in == Vec2{} ? outDir : in;
        Vec2 normal = tangent == Vec2{} ? lastNormal : Vec2{-tangent.y, tangent.x};
        // Stretch at corners so the band keeps its width along both segments.
        const Vec2 seg = outDir == Vec2{} ? in : outDir;
        const float cosHalf = std::fabs(normal.x * -seg.y + normal.y * seg.x);
        const float miter =
            seg == Vec2{} ? 1.0f : std::min(1.0f / std::max(cosHalf, 1e-3f), MITER_LIMIT);
        lastNormal = normal;

        const float half = widthAt(i) / 2;
        const float inner = std::max(half - fringe, 0.0f);
        const float outer = half + fringe;
        Color solid = colorAt(i);
        solid.a *= std::min(1.0f, widthAt(i) * scale);  // hairlines fade rather than vanish
        Color clear = solid;
        clear.a = 0;
        const Vec2 p = pts[i];
        const Vec2 n = normal * miter;
        out.vertices.push_back({p + n * outer, {}, clear});
        out.vertices.push_back({p + n * inner, {}, solid});
        out.vertices.push_back({p - n * inner, {}, solid});
        out.vertices.push_back({p - n * outer, {}, clear});
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const int a = base + static_cast<int>(i) * 4;
        const int b = a + 4;
        for (int k = 0; k < 3; ++k) {
            out.indices.insert(out.indices.end(), {a + k, a + k + 1, b + k + 1});
            out.indices.insert(out.indices.end(), {a + k, b + k + 1, b + k});
        }
    }
}

}  // namespace engine
