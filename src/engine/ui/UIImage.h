#pragma once

#include <string>
#include <vector>

#include "engine/RenderBackend.h"
#include "engine/graphics/Graphic.h"

namespace engine {

// A UI picture: a coloured shape or a tinted texture filling its rectangle,
// optionally cut by a fill amount. An image with alpha 0 is not drawn but still
// catches the pointer while raycastTarget is on (full-screen touch panels).
class UIImage : public Graphic {
public:
    float fillAmount = 1;
    FillMethod fillMethod = FillMethod::None;
    bool raycastTarget = true;  // the hit-test switch
    ShapeKind shape = ShapeKind::Rect;
    float cornerRadius = 0;  // px, RoundedRect
    // px. Ring: width of the band. RoundedRect: above 0 it is an outline of this width,
    // drawn inside the rectangle (a focus ring).
    float thickness = 0;
    // When set, a texture (a path under the asset folder) drawn whole, tinted by `color`.
    std::string texture;
    // Two or more stops: a vertical gradient, top to bottom, tinted by `color`.
    std::vector<Color> gradientStops;
    float rotation = 0;  // degrees, counter-clockwise about the rectangle's centre

    // Called by DrawCanvases with the screen rectangle, the scale in force and
    // the groups' alpha. Reuses its command, so drawing does not allocate.
    void Draw(RenderBackend& backend, const Rect& screen, Vec2 scale, float groupAlpha);

private:
    void DrawOutline(RenderBackend& backend, const Rect& screen, float radius, float width,
                     Color tint);

    ShapeCommand shapeCommand;
    PolylineCommand outlineCommand;
    TextureCommand textureCommand;
};

}  // namespace engine
