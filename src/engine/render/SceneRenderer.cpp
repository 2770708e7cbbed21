/*
 * Flattens the scene's hierarchy into a queue of world renderers, sorts it and draws it through a
 * view. A full render wraps this in the backend's begin and end and puts the canvases after the
 * world; the world-only entries leave the frame's bounds to the caller. The queue is refilled on
 * each world pass and keeps its entries afterwards, so the draw count covers the latest pass and
 * leaves canvases out.
 */
#include "engine/render/SceneRenderer.h"

#include <algorithm>

#include "engine/RenderBackend.h"
#include "engine/Scene.h"
#include "engine/TypeCast.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/WorldRenderer.h"
#include "engine/graphics/WorldView.h"
#include "engine/ui/CanvasRenderer.h"

namespace engine {

void SceneRenderer::Render(Scene& scene, RenderBackend& backend) {
    const Camera* camera = Camera::FindIn(scene);
    backend.BeginFrame(camera ? camera->backgroundColor : Camera::DEFAULT_BACKGROUND);
    // Without a camera the world is still drawn, through a default view.
    DrawWorld(scene, camera ? camera->View() : WorldView{}, backend);
    DrawCanvases(scene, backend);
    backend.EndFrame();
}

void SceneRenderer::RenderWorld(Scene& scene, RenderBackend& backend) {
    const Camera* camera = Camera::FindIn(scene);
    DrawWorld(scene, camera ? camera->View() : WorldView{}, backend);
}

void SceneRenderer::RenderWorld(Scene& scene, RenderBackend& backend, const WorldView& view) {
    DrawWorld(scene, view, backend);
}

void SceneRenderer::DrawWorld(Scene& scene, const WorldView& view, RenderBackend& backend) {
    queue.clear();
    for (const Transform* root : scene.roots())
        Collect(*root);
    // std::sort may reorder equal items, so the sequence settles ties: orders 1, 0, 1 collected as
    // 0, 1, 2 draw as 1, 0, 2.
    std::sort(queue.begin(), queue.end(), [](const Item& a, const Item& b) {
        return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder
                                                : a.sequence < b.sequence;
    });
    for (const Item& item : queue)
        item.renderer->Draw(view, backend);
}

void SceneRenderer::Collect(const Transform& transform) {
    const GameObject& go = transform.gameObject();
    // Returning here drops the whole subtree, so children of an inactive object are not drawn even
    // if active themselves.
    if (!go.activeSelf() || go.IsDestroyed())
        return;
    for (const auto& component : go.components()) {
        if (!component->enabled())
            continue;
        // The queue's size before the push serves as the sequence. An object's own renderers enter
        // before its children's, so at equal sorting order children draw over their parent.
        if (auto* renderer = CachedCast<WorldRenderer>(component.get()))
            queue.push_back(
                {renderer->sortingOrder, static_cast<uint32_t>(queue.size()), renderer});
    }
    for (const Transform* child : transform.children())
        Collect(*child);
}

}  // namespace engine
