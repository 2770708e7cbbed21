#pragma once

namespace engine {

class Engine;
class RenderBackend;

// The backend that draws off-screen pictures for the running engine: the window's
// renderer, or none (headless runs, tests), in which case nothing is captured.
// Kept with the engine, so it goes when the engine goes.
class OffscreenTarget {
public:
    static void Use(Engine& engine, RenderBackend* backend);
    static RenderBackend* Current();

private:
    RenderBackend* backend = nullptr;
};

}  // namespace engine
