/*
 * Builds the view from the camera's world position and size, and looks up the camera in use: main
 * asks the active scene through FindIn, and returns null when there is no engine or scene yet.
 */
#include "engine/graphics/Camera.h"

#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace engine {

WorldView Camera::View() const {
    return WorldView::ForSize(transform().position().xy(), orthographicSize);
}

Camera* Camera::main() {
    Engine* engine = Engine::TryGet();
    if (engine == nullptr || engine->activeScene() == nullptr)
        return nullptr;
    return FindIn(engine->scene());
}

Camera* Camera::FindIn(const Scene& scene) {
    Camera* first = scene.FindObjectOfType<Camera>();
    // Null here means the scene search found no camera, so the second search is skipped.
    if (first == nullptr || first->enabled())
        return first;
    // Rare: the first camera is switched off, so look further (this allocates).
    std::vector<Camera*> all;
    scene.FindObjectsOfType<Camera>(all);
    for (Camera* c : all) {
        if (c->enabled())
            return c;
    }
    return nullptr;
}

}  // namespace engine
