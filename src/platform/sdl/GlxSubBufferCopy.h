#pragma once

struct SDL_Renderer;

namespace engine {

// Shows a part of a GL window's back buffer (GLX_MESA_copy_sub_buffer), leaving the
// rest of the window as it is. Found for SDL's "opengl" renderer on X11 only; the GLX
// entry points are looked up at run time, nothing is linked.
class GlxSubBufferCopy {
public:
    explicit GlxSubBufferCopy(SDL_Renderer* renderer);
    bool Available() const { return copy != nullptr; }
    // Pixels of the back buffer, top-left origin in a window `height` pixels high.
    void Show(int x, int y, int w, int h, int height) const;

private:
    void (*copy)(void*, unsigned long, int, int, int, int) = nullptr;
    void* display = nullptr;
    unsigned long window = 0;
};

}  // namespace engine
