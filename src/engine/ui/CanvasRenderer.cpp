/*
 * Draws the images and labels of a scene's root canvases. DrawCanvases collects the canvases in
 * sorting order and walks their trees, and the visitor hands each enabled image or label the frame
 * and alpha its object inherited, switching the backend's clip where masks begin and end.
 */
#include "engine/ui/CanvasRenderer.h"

#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/RenderBackend.h"
#include "engine/Scene.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"

namespace engine {

namespace {
// Kept with the engine so the canvas list is not rebuilt from nothing every frame.
struct CanvasDrawScratch {
    std::vector<Canvas*> canvases;
};

struct DrawVisitor {
    RenderBackend& backend;

    void Visit(GameObject& object, const UiNode& node) {
        const UiFrame& f = node.frame;
        const Vec2 scale = f.inner.scale;
        for (const auto& owned : object.components()) {
            Component* c = owned.get();
            const uint8_t roles = UiRoles(*c);
            if ((roles & (UI_IMAGE | UI_LABEL)) == 0 || !c->enabled())
                continue;
            if (roles & UI_IMAGE)
                static_cast<UIImage*>(c)->Draw(backend, f.screen, scale, node.alpha);
            else
                static_cast<UILabel*>(c)->Draw(backend, f.screen, f.layout.w, scale, node.alpha);
        }
    }

    void Clip(const UiNode& node) {
        // An unclipped node must lift the clip, not skip the call: after a mask's children the
        // walk comes here with the enclosing node.
        backend.SetClip(node.clipped ? std::optional<Rect>(node.clip) : std::nullopt);
    }
};
}  // namespace

void DrawCanvases(Scene& scene, RenderBackend& backend) {
    std::vector<Canvas*> local;
    Engine* engine = Engine::TryGet();
    std::vector<Canvas*>& canvases =
        engine != nullptr ? engine->Globals<CanvasDrawScratch>().canvases : local;
    CollectRootCanvases(scene, canvases);
    DrawVisitor visitor{backend};
    // With hitTest false a pressed button is laid out at its shrunken scale, which makes the press
    // visible.
    WalkCanvases(canvases, false, visitor);
    canvases.clear();  // no pointer survives into a frame where it may dangle
}

}  // namespace engine
