#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class RenderBackend;
class Scene;
class Transform;
class WorldRenderer;
struct WorldView;

// Draws one frame: the camera's background, the world renderers of active
// objects (enabled ones only) by sorting order, ties in hierarchy order, then
// the UI canvases on top. Its buffers are kept, so a steady frame allocates nothing.
class SceneRenderer {
public:
    void Render(Scene& scene, RenderBackend& backend);
    // The world part alone, between a frame's begin and end.
    void RenderWorld(Scene& scene, RenderBackend& backend);
    // The world as a camera of one's own sees it (off-screen pictures).
    void RenderWorld(Scene& scene, RenderBackend& backend, const WorldView& view);
    size_t LastDrawCount() const { return queue.size(); }

private:
    struct Item {
        int sortingOrder;
        uint32_t sequence;  // depth-first position in the hierarchy
        WorldRenderer* renderer;
    };
    void DrawWorld(Scene& scene, const WorldView& view, RenderBackend& backend);
    void Collect(const Transform& transform);

    std::vector<Item> queue;
};

}  // namespace engine
