#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "presentation/Icons.h"
#include "support/ColorContrast.h"

// Every text and line the player can see now, with the colour it is drawn in and the colour
// right behind it: the UI's labels, its thin bars, frames and rings, and the board's thin
// world lines. Each is looked at one point (a label's centre, a ring's band), the layers under
// it are blended over the board's background and one mostly covered by later layers is left
// out. Icons are pictures, told apart by their shape, and a progress track ("...Track") is the
// empty part of the fill drawn over it: neither is walked.
struct Ink {
    std::string path;  // the object's names from its root, for a failure message
    engine::Color ink, ground;
    double ratio = 1;
};

namespace inkwalk {

// Bars at most this thick (reference px) and four times as long are lines; rings and frames
// from this size up (smaller ones are parts of a picture).
constexpr float LINE_PX = 16;
constexpr float RING_MIN_PX = 60;
// World sprites this thin (units) are lines.
constexpr float WORLD_LINE = 0.05f;

inline std::string PathOf(const engine::GameObject& o) {
    std::string path = o.name;
    for (const engine::Transform* t = o.transform().parent(); t != nullptr; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

inline std::string Hex(engine::Color c) {
    static const char* digits = "0123456789ABCDEF";
    std::string out = "#";
    for (float v : {c.r, c.g, c.b}) {
        const int b = static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
        out += digits[b / 16];
        out += digits[b % 16];
    }
    return out;
}

inline engine::Color Over(engine::Color top, float alpha, engine::Color under) {
    return {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
            top.b * alpha + under.b * (1 - alpha), 1};
}

struct Layer {
    const engine::GameObject* object = nullptr;
    const engine::UIImage* image = nullptr;  // null: a label
    const engine::UILabel* label = nullptr;
    engine::Rect rect;
    bool clipped = false;
    engine::Rect clip;
    engine::Color color;
    float alpha = 0;
};

inline bool Inside(const engine::Rect& r, engine::Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

// Whether an image paints the point.
inline bool Covers(const Layer& l, engine::Vec2 p) {
    if (l.image == nullptr || !Inside(l.rect, p) || (l.clipped && !Inside(l.clip, p)))
        return false;
    const engine::UIImage& img = *l.image;
    const engine::Vec2 c = l.rect.Center();
    const float rx = l.rect.w / 2, ry = l.rect.h / 2;
    const float dx = rx > 0 ? (p.x - c.x) / rx : 0, dy = ry > 0 ? (p.y - c.y) / ry : 0;
    const float d = std::sqrt(dx * dx + dy * dy);
    switch (img.shape) {
        case engine::ShapeKind::Circle:
            return d <= 1;
        case engine::ShapeKind::Ring: {
            const float band = img.thickness / std::max(1.0f, std::min(rx, ry));
            return d <= 1 && d >= 1 - band;
        }
        default:
            if (img.shape == engine::ShapeKind::RoundedRect && img.thickness > 0) {
                const float t = img.thickness;
                return p.x - l.rect.x <= t || l.rect.x + l.rect.w - p.x <= t ||
                       p.y - l.rect.y <= t || l.rect.y + l.rect.h - p.y <= t;
            }
            return true;
    }
}

inline engine::Color PaintOf(const engine::UIImage& img) {
    if (img.gradientStops.size() >= 2) {
        const engine::Color mid = img.gradientStops[img.gradientStops.size() / 2];
        return {mid.r * img.color.r, mid.g * img.color.g, mid.b * img.color.b, 1};
    }
    return img.color;
}

inline bool InPicture(const engine::GameObject& o) {
    for (const engine::Transform* t = &o.transform(); t != nullptr; t = t->parent()) {
        const std::string& name = t->gameObject().name;
        if (t->gameObject().GetComponent<blendrix::IconView>() != nullptr ||
            (name.size() >= 5 && name.compare(name.size() - 5, 5, "Track") == 0))
            return true;
    }
    return false;
}

struct Collector {
    std::vector<Layer> layers;
    std::vector<bool> picture;  // per layer: part of an icon or a track

    void Visit(engine::GameObject& object, const engine::UiNode& node) {
        for (const auto& owned : object.components()) {
            engine::Component* c = owned.get();
            if (!c->enabled())
                continue;
            Layer l;
            l.object = &object;
            l.rect = node.frame.screen;
            l.clipped = node.clipped;
            l.clip = node.clip;
            if (auto* img = dynamic_cast<engine::UIImage*>(c)) {
                if (!img->texture.empty() ||
                    (img->fillMethod != engine::FillMethod::None && !(img->fillAmount > 0)))
                    continue;
                l.image = img;
                l.color = PaintOf(*img);
                l.alpha = img->color.a * node.alpha;
            } else if (auto* label = dynamic_cast<engine::UILabel*>(c)) {
                if (label->text.empty())
                    continue;
                l.label = label;
                l.color = label->color;
                l.alpha = label->color.a * node.alpha;
            } else {
                continue;
            }
            if (l.alpha > 0.01f && l.rect.w > 0 && l.rect.h > 0) {
                layers.push_back(l);
                picture.push_back(InPicture(object));
            }
        }
    }
    void Clip(const engine::UiNode&) {}
};

// What shows at `p` just under layer `upTo`, and how much of layer `upTo` the layers drawn
// after it let through.
inline engine::Color GroundAt(const std::vector<Layer>& layers, size_t upTo, engine::Vec2 p,
                              engine::Color background) {
    engine::Color ground = background;
    for (size_t i = 0; i < upTo; ++i) {
        if (Covers(layers[i], p))
            ground = Over(layers[i].color, layers[i].alpha, ground);
    }
    return ground;
}

inline float ShowThrough(const std::vector<Layer>& layers, size_t from, engine::Vec2 p) {
    float through = 1;
    for (size_t j = from + 1; j < layers.size(); ++j) {
        if (Covers(layers[j], p))
            through *= 1 - layers[j].alpha;
    }
    return through;
}

inline bool IsLine(const Layer& l) {
    if (l.image == nullptr)
        return false;
    const engine::UIImage& img = *l.image;
    const float thin = std::min(l.rect.w, l.rect.h), length = std::max(l.rect.w, l.rect.h);
    if (img.shape == engine::ShapeKind::Ring ||
        (img.shape == engine::ShapeKind::RoundedRect && img.thickness > 0))
        return thin >= RING_MIN_PX;
    return thin <= LINE_PX && length >= 4 * thin;
}

inline engine::Vec2 SamplePoint(const Layer& l) {
    const engine::Vec2 c = l.rect.Center();
    if (l.image != nullptr && (l.image->shape == engine::ShapeKind::Ring || l.image->thickness > 0))
        return {c.x, l.rect.y + std::max(0.5f, l.image->thickness / 2)};
    return c;
}

}  // namespace inkwalk

// The UI's texts and lines as they stand, over `background` (the board's colour).
inline std::vector<Ink> WalkInks(const engine::Scene& scene, engine::Color background) {
    std::vector<engine::Canvas*> canvases;
    engine::CollectRootCanvases(scene, canvases);
    inkwalk::Collector collector;
    engine::WalkCanvases(canvases, false, collector);
    const std::vector<inkwalk::Layer>& layers = collector.layers;
    std::vector<Ink> out;
    for (size_t i = 0; i < layers.size(); ++i) {
        const inkwalk::Layer& l = layers[i];
        if (collector.picture[i] || (l.label == nullptr && !inkwalk::IsLine(l)))
            continue;
        const engine::Vec2 p = inkwalk::SamplePoint(l);
        if (!inkwalk::Inside({0, 0, 1080, 1920}, p) || (l.clipped && !inkwalk::Inside(l.clip, p)))
            continue;
        // Mostly hidden by what is drawn over it: not what the player reads.
        if (inkwalk::ShowThrough(layers, i, p) < 0.5f)
            continue;
        const engine::Color ground = inkwalk::GroundAt(layers, i, p, background);
        const engine::Color ink = inkwalk::Over(l.color, std::min(l.alpha, 1.0f), ground);
        out.push_back({inkwalk::PathOf(*l.object), ink, ground, Contrast(ink, ground)});
    }
    return out;
}

// The board's thin world lines (the top limit, the end line), over `background`.
inline std::vector<Ink> WalkWorldLines(const engine::Scene& scene, engine::Color background) {
    std::vector<engine::SpriteRenderer*> sprites;
    scene.FindObjectsOfType<engine::SpriteRenderer>(sprites);
    std::vector<Ink> out;
    for (const engine::SpriteRenderer* s : sprites) {
        if (!s->enabled() || !s->gameObject().activeInHierarchy() || !(s->color.a > 0.01f))
            continue;
        if (std::min(s->size.x, s->size.y) > inkwalk::WORLD_LINE)
            continue;
        const engine::Color ink = inkwalk::Over(s->color, s->color.a, background);
        out.push_back(
            {inkwalk::PathOf(s->gameObject()), ink, background, Contrast(ink, background)});
    }
    return out;
}
