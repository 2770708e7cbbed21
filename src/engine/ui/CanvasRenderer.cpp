#include "engine/ui/CanvasRenderer.h"

namespace engine {

void DrawCanvases(Scene&, RenderBackend&) {}

}  // namespace engine
