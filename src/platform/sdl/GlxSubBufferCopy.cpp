/*
 * Finds out once, at construction, whether part of a window's back buffer can be copied to the
 * screen, and keeps the function, display and window for later calls. Each failed check returns
 * early with the function pointer still null, which makes Show do nothing.
 */
#include "platform/sdl/GlxSubBufferCopy.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <cstring>

namespace engine {

GlxSubBufferCopy::GlxSubBufferCopy(SDL_Renderer* renderer) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_RendererInfo info{};
    SDL_Window* w = SDL_RenderGetWindow(renderer);
    SDL_SysWMinfo wm;
    // SDL_GetWindowWMInfo reads this version first and fails if it is not filled in.
    SDL_VERSION(&wm.version);
    if (w == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        SDL_strcmp(info.name, "opengl") != 0 || SDL_GetWindowWMInfo(w, &wm) != SDL_TRUE ||
        wm.subsystem != SDL_SYSWM_X11 || SDL_GL_GetCurrentContext() == nullptr)
        return;
    // GLX hands out an entry for any name it is asked for: the extension list decides.
    using QueryContext = int (*)(void*, void*, int, int*);
    using CurrentContext = void* (*)();
    using Extensions = const char* (*)(void*, int);
    auto queryContext = reinterpret_cast<QueryContext>(SDL_GL_GetProcAddress("glXQueryContext"));
    auto currentContext =
        reinterpret_cast<CurrentContext>(SDL_GL_GetProcAddress("glXGetCurrentContext"));
    auto extensions =
        reinterpret_cast<Extensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
    if (queryContext == nullptr || currentContext == nullptr || extensions == nullptr)
        return;
    // Extensions are listed per screen, so the screen is taken from the current context;
    // glXQueryContext returns 0 on success.
    void* context = currentContext();
    int screen = 0;
    constexpr int GLX_SCREEN_ATTRIBUTE = 0x800C;  // GLX_SCREEN
    if (context == nullptr ||
        queryContext(wm.info.x11.display, context, GLX_SCREEN_ATTRIBUTE, &screen) != 0)
        return;
    const char* list = extensions(wm.info.x11.display, screen);
    if (list == nullptr || std::strstr(list, "GLX_MESA_copy_sub_buffer") == nullptr)
        return;
    copy = reinterpret_cast<decltype(copy)>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
    display = wm.info.x11.display;
    window = wm.info.x11.window;
#else
    (void)renderer;
#endif
}

void GlxSubBufferCopy::Show(int x, int y, int w, int h, int height) const {
    // In a window 960 high, an area at y 100 and 50 high starts at row 960 - 100 - 50 = 810.
    if (copy != nullptr && w > 0 && h > 0)
        copy(display, window, x, height - y - h, w, h);  // GL counts rows from the bottom
}

}  // namespace engine
