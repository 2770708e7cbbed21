#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/graphics/WorldView.h"

namespace engine {

class Scene;

// The orthographic game camera. Its transform's world position is the view
// centre; its rotation is ignored. Screen points are in the reference frame.
class Camera : public Component {
public:
    static constexpr Color DEFAULT_BACKGROUND{0.118f, 0.133f, 0.2f, 1};  // #1E2233

    float orthographicSize = WorldView::DEFAULT_SIZE;
    Color backgroundColor = DEFAULT_BACKGROUND;

    WorldView View() const;
    float PixelsPerUnit() const { return View().pixelsPerUnit; }
    Vec3 ScreenToWorldPoint(Vec2 screen) const { return View().ToWorld(screen); }
    Vec2 WorldToScreenPoint(Vec3 world) const { return View().ToScreen(world); }

    // The first active and enabled camera of the current scene, or null.
    static Camera* main();
    static Camera* FindIn(const Scene& scene);
};

}  // namespace engine
