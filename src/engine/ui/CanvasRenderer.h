#pragma once

namespace engine {

class Scene;
class RenderBackend;

// Draws the scene's enabled UI canvases over the world, lowest sort order first.
void DrawCanvases(Scene& scene, RenderBackend& backend);

}  // namespace engine
