#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "platform/WindowPlacement.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class Engine;

struct SdlPlatformConfig {
    int windowWidth = 540;
    int windowHeight = 960;
    std::string title = "Blendrix";
    bool vsync = true;
    bool forceSoftware = false;  // skip the accelerated renderer
    // Created hidden, for Show() once it has its place: no jump from the default size.
    bool startHidden = false;
};

// The window, its renderer and the event pump. Construction never throws:
// check Ok(), and on failure Error() holds one line to show the player.
class SdlPlatform {
public:
    explicit SdlPlatform(const SdlPlatformConfig& config = {});
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;
    ~SdlPlatform();

    bool Ok() const { return renderer_ != nullptr; }
    const std::string& Error() const { return error; }

    // Hands this frame's SDL events to the engine.
    void PumpEvents(Engine& engine);
    void HandleEvent(const SDL_Event& event, Engine& engine);
    // Sleeps until an event arrives (or `timeoutMs` passed), then hands over all that wait.
    void WaitEvents(Engine& engine, int timeoutMs);
    // Any thread: ends a WaitEvents early (the event itself carries nothing).
    static void WakeFromAnyThread();
    bool QuitRequested() const { return quitRequested; }
    // True once after the window lost its picture (exposed, resized, shown again).
    bool TakeRedrawRequest();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    const std::string& RendererName() const { return rendererName; }
    bool Software() const { return software; }
    // False when nothing will hold the loop to the display: no vsync, or no
    // display at all (offscreen), so a FramePacer has to.
    bool PresentPaced() const { return presentPaced; }
    // Desktop fullscreen (F11 toggles it).
    bool Fullscreen() const;
    void SetFullscreen(bool on);
    // The usable area of every display, in window coordinates.
    std::vector<blendrix::WindowPlacement::Area> Displays() const;
    // Where the window is now; its size and place before fullscreen while fullscreen.
    blendrix::WindowPlacement Placement() const;
    void Apply(const blendrix::WindowPlacement& placement);
    void Show();
    // Output pixels per logical pixel.
    float OutputScale() const;

    // Whether `driver` may serve a game window when `requested` (the
    // SDL_VIDEODRIVER value, or null) is what was asked for: SDL falls back to
    // its offscreen driver on its own when no display is found.
    static bool DriverAcceptable(const char* driver, const char* requested);

private:
    void Fail(const std::string& what, const std::string& detail);
    void PointerFromFinger(PointerPhase phase, float nx, float ny, Engine& engine);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string error;
    std::string rendererName;
    bool software = false;
    bool presentPaced = false;
    bool videoStarted = false;
    bool quitRequested = false;
    bool redrawRequested = false;
    void RememberWindowed();
    blendrix::WindowPlacement windowed;  // last size and place outside fullscreen
    bool mouseHeld = false;
    engine::Vec2 mouseAt;  // where the pointer last moved, for the wheel
    bool fingerHeld = false;
    int64_t fingerId = 0;
};

}  // namespace engine
