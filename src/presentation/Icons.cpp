/*
 * Draws an icon as a set of child objects, either shapes placed by hand or a font glyph, sometimes
 * both. Create stores the icon, colour and size and then calls Build, which destroys the old
 * pieces and makes new ones from those three values. The images and labels lists hold the current
 * pieces, so colour and alpha changes reach them without a rebuild.
 */
#include "presentation/Icons.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec2;

// Glyphs come from DejaVu Sans (regular: it covers more symbols than bold).
const char* Glyph(Icon icon) {
    // Icons that Build draws from shapes have no entry here. A new icon needs a case in one of the
    // two switches, or Build's default branch hands a null text to the label.
    switch (icon) {
        case Icon::Back:
            return "\u276E";
        case Icon::Close:
            return "\u2715";
        case Icon::Diamond:
            return "\u25C6";
        case Icon::Crown:
            return "\u265B";
        case Icon::SoundOn:
        case Icon::SoundOff:
            return "\u266B";
        case Icon::Mail:
            return "\u2709";
        case Icon::Rate:
            return "\u2605";
        case Icon::Share:
            return "\u27A6";
        case Icon::Play:
            return "\u25B6";
        case Icon::Replay:
            return "\u21BB";
        case Icon::Rules:
            return "?";
        case Icon::Shop:
            return "\u25C6";
        case Icon::Mode:
            return "\u21C4";
        case Icon::Plus:
            return "+";
        case Icon::Heart:
            return "\u2665";
        default:
            return nullptr;
    }
}
}  // namespace

IconView* IconView::Create(engine::Scene& scene, engine::Transform* parent, const std::string& name,
                           Icon icon, Color color, float size) {
    engine::GameObject* go = engine::CreateUIObject(scene, name, parent);
    auto* rect = go->GetComponent<engine::RectTransform>();
    rect->sizeDelta = {size, size};
    auto* view = go->AddComponent<IconView>();
    view->icon = icon;
    view->color = color;
    view->size = size;
    // Build is called directly because SetIcon returns early when the icon is unchanged, and a new
    // view already holds Play.
    view->Build();
    return view;
}

void IconView::SetIcon(Icon next) {
    if (next == icon)
        return;
    icon = next;
    Build();
}

void IconView::SetColor(Color c) {
    // Kept for the next Build. The alpha of c goes no further than this field for now: a live
    // piece at 0.45 stays at 0.45.
    color = c;
    for (engine::UIImage* i : images)
        i->color = Color(c.r, c.g, c.b, i->color.a);
    for (engine::UILabel* l : labels)
        l->color = Color(c.r, c.g, c.b, l->color.a);
}

void IconView::SetAlpha(float alpha) {
    // The alpha is written to the pieces and not stored, so after SetIcon has rebuilt them it must
    // be set again.
    for (engine::UIImage* i : images)
        i->color.a = alpha;
    for (engine::UILabel* l : labels)
        l->color.a = alpha;
}

void IconView::Build() {
    engine::Scene& scene = gameObject().scene();
    for (engine::UIImage* i : images)
        scene.Destroy(&i->gameObject());
    for (engine::UILabel* l : labels)
        scene.Destroy(&l->gameObject());
    // The lists must be emptied along with the destroyed objects, or SetColor and SetAlpha would
    // reach pieces that are gone.
    images.clear();
    labels.clear();
    engine::Transform* me = &transform();
    const float s = size;
    // A piece centred at (x, y) in fractions of the icon's side, y up.
    auto piece = [&](engine::ShapeKind kind, Vec2 at, Vec2 extent, float radius = 0,
                     float thickness = 0) {
        // Everything scales with the side: at size 100, a piece at x 0.17 sits 17 units right of
        // the centre.
        engine::UIImage* img = engine::CreateImage(scene, "Piece", me, color, kind);
        auto* r = img->GetComponent<engine::RectTransform>();
        r->anchoredPosition = {at.x * s, at.y * s};
        r->sizeDelta = {extent.x * s, extent.y * s};
        img->cornerRadius = radius * s;
        img->thickness = thickness * s;
        img->raycastTarget = false;
        images.push_back(img);
        return img;
    };
    auto glyph = [&](const char* text, float scale, Vec2 at = {0, 0}) {
        engine::UILabel* l = engine::CreateLabel(scene, "Glyph", me, text, s * scale, color);
        l->bold = false;
        auto* r = l->GetComponent<engine::RectTransform>();
        r->anchoredPosition = {at.x * s, at.y * s};
        // The box depends on the icon's size and not on the glyph's scale, so small and large
        // glyphs get the same room.
        r->sizeDelta = {s * 1.4f, s * 1.2f};
        labels.push_back(l);
        return l;
    };
    const float stroke = 0.16f;  // one stroke weight for every drawn icon
    switch (icon) {
        case Icon::Pause:
            // Each bar is 0.22 wide and centred 0.17 from the middle, which leaves a gap of 0.12
            // between them.
            piece(engine::ShapeKind::RoundedRect, {-0.17f, 0}, {stroke + 0.06f, 0.72f}, 0.06f);
            piece(engine::ShapeKind::RoundedRect, {0.17f, 0}, {stroke + 0.06f, 0.72f}, 0.06f);
            break;
        case Icon::VibrateOn:
        case Icon::VibrateOff:
            piece(engine::ShapeKind::RoundedRect, {0, 0}, {0.42f, 0.74f}, 0.09f);
            if (icon == Icon::VibrateOn) {
                piece(engine::ShapeKind::RoundedRect, {-0.4f, 0}, {0.08f, 0.38f}, 0.04f);
                piece(engine::ShapeKind::RoundedRect, {0.4f, 0}, {0.08f, 0.38f}, 0.04f);
            } else {
                // The cross takes the place of the two side bars, at the lower right.
                glyph("\u2715", 0.5f, {0.3f, -0.28f});
            }
            break;
        case Icon::Leaderboard:
            // The centres differ so that the three bars stand on one base line: -0.14 - 0.21,
            // -0.04 - 0.31 and -0.2 - 0.15 all give -0.35.
            piece(engine::ShapeKind::RoundedRect, {-0.28f, -0.14f}, {0.22f, 0.42f}, 0.04f);
            piece(engine::ShapeKind::RoundedRect, {0, -0.04f}, {0.22f, 0.62f}, 0.04f);
            piece(engine::ShapeKind::RoundedRect, {0.28f, -0.2f}, {0.22f, 0.3f}, 0.04f);
            break;
        case Icon::Skins:
            piece(engine::ShapeKind::RoundedRect, {-0.18f, 0.18f}, {0.3f, 0.3f}, 0.07f);
            // The first tile keeps the tint's alpha; the other three get fixed values that replace
            // it.
            piece(engine::ShapeKind::RoundedRect, {0.18f, 0.18f}, {0.3f, 0.3f}, 0.07f)->color.a =
                0.7f;
            piece(engine::ShapeKind::RoundedRect, {-0.18f, -0.18f}, {0.3f, 0.3f}, 0.07f)->color.a =
                0.45f;
            piece(engine::ShapeKind::RoundedRect, {0.18f, -0.18f}, {0.3f, 0.3f}, 0.07f)->color.a =
                0.85f;
            break;
        case Icon::Video:
            piece(engine::ShapeKind::RoundedRect, {-0.1f, 0}, {0.56f, 0.46f}, 0.08f);
            glyph("\u25B6", 0.42f, {0.33f, 0.02f});
            break;
        case Icon::Bell:
            piece(engine::ShapeKind::Circle, {0, 0.44f}, {0.13f, 0.13f});
            // The dome is as wide as the body below it, whose top edge at 0.13 lies close to the
            // circle's widest point, so the two join without a step.
            piece(engine::ShapeKind::Circle, {0, 0.12f}, {0.52f, 0.52f});
            piece(engine::ShapeKind::RoundedRect, {0, -0.04f}, {0.52f, 0.34f}, 0.04f);
            piece(engine::ShapeKind::RoundedRect, {0, -0.24f}, {0.78f, 0.12f}, 0.06f);
            piece(engine::ShapeKind::Circle, {0, -0.37f}, {0.17f, 0.17f});
            break;
        case Icon::Clock:
            piece(engine::ShapeKind::Ring, {0, 0}, {0.78f, 0.78f}, 0, 0.11f);
            // Both hands reach 0.05 past the centre, so they overlap there and form a closed
            // corner.
            piece(engine::ShapeKind::RoundedRect, {0, 0.1f}, {0.1f, 0.3f}, 0.05f);
            piece(engine::ShapeKind::RoundedRect, {0.1f, 0}, {0.3f, 0.1f}, 0.05f);
            break;
        default:
            glyph(Glyph(icon), 0.8f);
            if (icon == Icon::SoundOff) {
                // The note must be dimmed before the cross is added, because labels.back() is the
                // note only until then. The cross keeps the full alpha.
                labels.back()->color.a = color.a * 0.55f;
                glyph("\u2715", 0.45f, {0.3f, -0.28f});
            }
            break;
    }
}

}  // namespace blendrix
