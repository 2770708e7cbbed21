/*
 * Opens one SDL window with a renderer, accelerated if one can be had and software otherwise, and
 * turns SDL's events into pointer, key, scroll, pause and focus calls on the engine. The
 * constructor does all the opening; a step that fails goes through Fail, which leaves the renderer
 * null, and the methods that need the window or renderer test it first. The size and place outside
 * fullscreen live in one record, refreshed by window events and reported by Placement while
 * fullscreen. Events also raise a quit flag and a redraw flag, which the caller reads after
 * pumping.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RenderBackend.h"

namespace engine {

namespace {

constexpr int MIN_WINDOW_SIDE = 64;
constexpr int MAX_WINDOW_SIDE = 16384;

// The driver must not be null; both callers have ruled that out before they ask.
bool IsHeadlessDriver(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

// A side out of range becomes the fallback, not the nearest bound: a width of 20000 gives 540, not
// 16384. Both bounds themselves are accepted.
int WindowSide(int requested, int fallback, const char* name) {
    if (requested >= MIN_WINDOW_SIDE && requested <= MAX_WINDOW_SIDE)
        return requested;
    Log::Warning(std::string("window ") + name + " " + std::to_string(requested) +
                 " is out of range; using " + std::to_string(fallback));
    return fallback;
}

// Writes `out` only when it returns true. Several SDL keys may share one engine key: Android's
// Back acts as Escape, and the keypad's digits and Enter act as the main ones. These are keycodes,
// not scancodes, so letters follow the player's keyboard layout.
bool KeyFromSdl(SDL_Keycode sym, KeyCode& out) {
    static constexpr std::pair<SDL_Keycode, KeyCode> KEYS[] = {{SDLK_ESCAPE, KeyCode::Escape},
                                                               {SDLK_AC_BACK, KeyCode::Escape},
                                                               {SDLK_LEFT, KeyCode::Left},
                                                               {SDLK_RIGHT, KeyCode::Right},
                                                               {SDLK_UP, KeyCode::Up},
                                                               {SDLK_DOWN, KeyCode::Down},
                                                               {SDLK_SPACE, KeyCode::Space},
                                                               {SDLK_RETURN, KeyCode::Enter},
                                                               {SDLK_KP_ENTER, KeyCode::Enter},
                                                               {SDLK_TAB, KeyCode::Tab},
                                                               {SDLK_1, KeyCode::Alpha1},
                                                               {SDLK_2, KeyCode::Alpha2},
                                                               {SDLK_3, KeyCode::Alpha3},
                                                               {SDLK_4, KeyCode::Alpha4},
                                                               {SDLK_KP_1, KeyCode::Alpha1},
                                                               {SDLK_KP_2, KeyCode::Alpha2},
                                                               {SDLK_KP_3, KeyCode::Alpha3},
                                                               {SDLK_KP_4, KeyCode::Alpha4},
                                                               {SDLK_p, KeyCode::P},
                                                               {SDLK_h, KeyCode::H},
                                                               {SDLK_s, KeyCode::S},
                                                               {SDLK_m, KeyCode::M}};
    for (const auto& [sdl, key] : KEYS) {
        if (sdl == sym) {
            out = key;
            return true;
        }
    }
    return false;
}

}  // namespace

// Asked of SDL each time instead of kept in a flag, so it cannot drift from the window's real
// state. The desktop flag includes the plain fullscreen bit, so either kind counts.
bool SdlPlatform::Fullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlPlatform::SetFullscreen(bool on) {
    if (window_ == nullptr)
        return;
    // This has to come before the switch: once the window is fullscreen, RememberWindowed records
    // nothing.
    if (on && !Fullscreen())
        RememberWindowed();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("cannot switch fullscreen (") + SDL_GetError() + ")");
    redrawRequested = true;
}

// Does nothing while fullscreen, so the size and move events handled then cannot overwrite the
// windowed geometry that Placement reports.
void SdlPlatform::RememberWindowed() {
    if (window_ == nullptr || Fullscreen())
        return;
    SDL_GetWindowSize(window_, &windowed.width, &windowed.height);
    SDL_GetWindowPosition(window_, &windowed.x, &windowed.y);
    windowed.hasPosition = true;
}

// A failed count is negative and gives an empty list. Displays whose bounds cannot be read or are
// empty are left out, so an index into the result need not be SDL's display index.
std::vector<blendrix::WindowPlacement::Area> SdlPlatform::Displays() const {
    std::vector<blendrix::WindowPlacement::Area> out;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0)
            out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

// Starts from the remembered geometry and, outside fullscreen, replaces it with the live one,
// which may be newer than the last event handled.
blendrix::WindowPlacement SdlPlatform::Placement() const {
    blendrix::WindowPlacement out = windowed;
    if (window_ != nullptr && !Fullscreen()) {
        SDL_GetWindowSize(window_, &out.width, &out.height);
        SDL_GetWindowPosition(window_, &out.x, &out.y);
        out.hasPosition = true;
    }
    out.fullscreen = Fullscreen();
    return out;
}

void SdlPlatform::Apply(const blendrix::WindowPlacement& placement) {
    if (window_ == nullptr)
        return;
    SDL_SetWindowSize(window_, placement.width, placement.height);
    if (placement.hasPosition)
        SDL_SetWindowPosition(window_, placement.x, placement.y);
    else
        SDL_SetWindowPosition(window_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    // Takes the new geometry down at once, without waiting for its size and move events to be
    // pumped.
    RememberWindowed();
    // Fullscreen comes last, since the size and place above describe the window outside it.
    SetFullscreen(placement.fullscreen);
}

void SdlPlatform::Show() {
    if (window_ != nullptr)
        SDL_ShowWindow(window_);
}

// A driver with a real display passes whatever was requested; a headless one passes only if the
// request names it. With driver "offscreen", the request "x11,offscreen" is accepted at its second
// name, while "x11" alone or no request is refused.
bool SdlPlatform::DriverAcceptable(const char* driver, const char* requested) {
    if (driver == nullptr)
        return false;
    if (!IsHeadlessDriver(driver))
        return true;
    // The request may be a comma-separated list; the driver has to be named in it.
    if (requested == nullptr)
        return false;
    const std::string list(requested);
    size_t start = 0;
    // The last name has no comma after it, so its end is the list's end and `start` then goes one
    // past the size, which stops the loop: for "x11", start goes from 0 to 4 with a size of 3.
    while (start <= list.size()) {
        size_t end = list.find(',', start);
        if (end == std::string::npos)
            end = list.size();
        if (SDL_strcasecmp(list.substr(start, end - start).c_str(), driver) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

// Each failure returns normally, so the object is complete and the destructor still runs and
// releases whatever had been opened by then. The hints come first because SDL reads them while
// starting up or creating things.
SdlPlatform::SdlPlatform(const SdlPlatformConfig& config) {
    // Textures take their filter from this hint when they are created, so it is set before there
    // is a renderer to create them with.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Fingers are read as fingers; synthetic mouse events would double every touch.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The same in the other direction: a mouse must not show up as a finger too.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android's Back then arrives as a key press, which KeyFromSdl turns into Escape, instead of
    // leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail("no display available", SDL_GetError());
        return;
    }
    // Noted before the next check can fail, so that the destructor gives the subsystems back in
    // that case too.
    videoStarted = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!DriverAcceptable(driver, SDL_GetHint(SDL_HINT_VIDEODRIVER))) {
        Fail("no display available",
             std::string("only SDL's '") + (driver ? driver : "?") + "' video driver started");
        return;
    }

    // A hold on the GL library that is never let go: SDL would unload it with
    // the window, and under LeakSanitizer the driver's own allocations would
    // then read as leaks of an unknown module that no suppression can name.
    SDL_GL_LoadLibrary(nullptr);

    // The fallbacks are the same numbers as the defaults in SdlPlatformConfig; change them
    // together.
    const int width = WindowSide(config.windowWidth, 540, "width");
    const int height = WindowSide(config.windowHeight, 960, "height");
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               width, height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                   (config.startHidden ? SDL_WINDOW_HIDDEN : 0));
    if (window_ == nullptr) {
        Fail("the window was refused", SDL_GetError());
        return;
    }
    // Gives Placement a windowed size and place from the start, before any event has been handled.
    RememberWindowed();
    // A software renderer hands its frame to the window straight (X11 shared memory),
    // not through a GL texture: on a machine with no GPU driver that upload costs as
    // much again as drawing the frame. An SDL_FRAMEBUFFER_ACCELERATION setting wins.
    const char* requested = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // Software drawing can come about in two ways, by the config or by SDL's render driver hint.
    // Both need the framebuffer hint in place before the renderer is created.
    if (config.forceSoftware ||
        (requested != nullptr && SDL_strcasecmp(requested, "software") == 0))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!config.forceSoftware) {
        const Uint32 flags =
            SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (renderer_ == nullptr)
            Log::Warning(std::string("no accelerated renderer (") + SDL_GetError() +
                         "); drawing in software");
    }
    // Reached when software was forced and also when the accelerated attempt failed. The latter
    // has not set the framebuffer hint yet, so it is set here.
    if (renderer_ == nullptr) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        Fail("no renderer", SDL_GetError());
        return;
    }

    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName = info.name ? info.name : "?";
    // Judged by the renderer that was made, not by the branch taken: the render driver hint can
    // yield the software one from the first call above. SdlRenderBackend orders its triangles by
    // this.
    software = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || rendererName == "software";
    // Taken from what the renderer reports, since a request for vsync may not be granted. A
    // headless driver has no display to wait for, so its flag does not count.
    presentPaced = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !IsHeadlessDriver(driver);
    // From here on drawing is in reference units; SDL scales and letterboxes them to the window,
    // and converts mouse and finger positions to match.
    SDL_RenderSetLogicalSize(renderer_, static_cast<int>(REFERENCE_WIDTH),
                             static_cast<int>(REFERENCE_HEIGHT));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Making a GL renderer re-creates the window, which hides and shows it: not
    // a pause the game should hear about.
    SDL_PumpEvents();
    // The pump before it brings waiting system events into the queue, so the flush catches those
    // as well. Keys, pointers and a quit request stay queued.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    Log::Info(std::string("renderer: ") + rendererName + (presentPaced ? ", vsync" : ", paced"));
}

// Undone in reverse order of creation. Without `videoStarted` a failed start would be answered by
// a quit that has no matching init.
SdlPlatform::~SdlPlatform() {
    if (renderer_ != nullptr)
        SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    if (videoStarted)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Leaves the renderer null, which is what Ok() tests. The window and the video subsystem are left
// for the destructor.
void SdlPlatform::Fail(const std::string& what, const std::string& detail) {
    error = "blendrix: cannot open a window: " + what + " (" + detail +
            "). Run with --headless, or set SDL_VIDEODRIVER=offscreen.";
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
}

// The horizontal scale stands for both, as the logical size keeps proportions. The result is
// positive and finite even without a renderer, because SdlRenderBackend divides by it.
float SdlPlatform::OutputScale() const {
    if (renderer_ == nullptr)
        return 1;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    return sx > 0 && std::isfinite(sx) ? sx : 1.0f;
}

void SdlPlatform::PumpEvents(Engine& engine) {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        HandleEvent(event, engine);
}

// The wait takes its event off the queue, so that one is handled here before the pump empties the
// rest. After a timeout the pump still runs.
void SdlPlatform::WaitEvents(Engine& engine, int timeoutMs) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs) != 0)
        HandleEvent(event, engine);
    PumpEvents(engine);
}

// SDL_PushEvent may be called from any thread, and no member is touched. HandleEvent has no case
// for this type, so the event's only effect is to end the wait.
void SdlPlatform::WakeFromAnyThread() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

// Reading clears the flag, so several exposes and resizes between two calls come to a single
// redraw.
bool SdlPlatform::TakeRedrawRequest() {
    const bool requested = redrawRequested;
    redrawRequested = false;
    return requested;
}

void SdlPlatform::PointerFromFinger(PointerPhase phase, float nx, float ny, Engine& engine) {
    if (!std::isfinite(nx) || !std::isfinite(ny))
        return;
    // With a logical size set, SDL has already made finger positions 0..1 over
    // the letterboxed frame (not the window), clamping touches on the bars to its edge.
    engine.input.QueuePointer(
        phase, {mathf::Clamp01(nx) * REFERENCE_WIDTH, mathf::Clamp01(ny) * REFERENCE_HEIGHT});
}

void SdlPlatform::HandleEvent(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // The app saves the run on the way out, as it would on a pause.
            engine.SetAppPaused(true);
            // Nothing in the class lowers this flag again.
            quitRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine.SetAppPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine.SetAppPaused(false);
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            redrawRequested = true;  // the kept picture is gone with the device's textures
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    engine.SetAppPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    redrawRequested = true;
                    engine.SetAppPaused(false);
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    redrawRequested = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    redrawRequested = true;
                    // Comes with every change of size, whether by the player, by Apply or by a
                    // fullscreen switch; RememberWindowed sorts out the last.
                    RememberWindowed();
                    break;
                case SDL_WINDOWEVENT_MOVED:
                    // Moving leaves the picture whole, so no redraw is asked for.
                    RememberWindowed();
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine.SetAppFocused(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    engine.SetAppFocused(false);
                    break;
                // Handled like SDL_QUIT, so closing the window is enough to end the game.
                case SDL_WINDOWEVENT_CLOSE:
                    engine.SetAppPaused(true);
                    quitRequested = true;
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            // Repeats are left out, or holding F11 would flip the window back and forth. They go
            // on to the key table, which has no F11.
            if (event.key.repeat == 0 && event.key.keysym.sym == SDLK_F11) {
                SetFullscreen(!Fullscreen());
                break;
            }
            if (KeyCode key; KeyFromSdl(event.key.keysym.sym, key)) {
                // Held arrows and Tab step on; every other key acts once per press.
                const bool steps = key == KeyCode::Left || key == KeyCode::Right ||
                                   key == KeyCode::Up || key == KeyCode::Down ||
                                   key == KeyCode::Tab;
                if (event.key.repeat == 0 || steps)
                    engine.input.QueueKey(key);
            }
            break;
        // With a logical size set, SDL has already moved mouse positions into the
        // reference frame.
        case SDL_MOUSEBUTTONDOWN:
            // `mouseHeld` opens the drag: moves and the release are passed on only while it is
            // set, so the engine gets no Up without a Down.
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                mouseHeld = true;
                engine.input.QueuePointer(PointerPhase::Down, {static_cast<float>(event.button.x),
                                                               static_cast<float>(event.button.y)});
            }
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID)
                mouseAt = {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)};
            // Without the button held, a move only updates `mouseAt` for the wheel.
            if (mouseHeld && event.motion.which != SDL_TOUCH_MOUSEID)
                engine.input.QueuePointer(PointerPhase::Move, {static_cast<float>(event.motion.x),
                                                               static_cast<float>(event.motion.y)});
            break;
        // Over where the pointer last moved to, which SDL has put in the reference frame;
        // a wheel turned towards the player scrolls a list on to its end.
        case SDL_MOUSEWHEEL:
            if (event.wheel.which != SDL_TOUCH_MOUSEID) {
                // The precise value keeps the fractions that touchpads send. A notch towards the
                // player is -1 and is queued as +1; a flipped device reports +1 for it, which is
                // turned to -1 first and ends as the same +1.
                float lines = event.wheel.preciseY;
                if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
                    lines = -lines;
                if (lines != 0)
                    engine.input.QueueScroll(mouseAt, -lines);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (mouseHeld && event.button.button == SDL_BUTTON_LEFT &&
                event.button.which != SDL_TOUCH_MOUSEID) {
                mouseHeld = false;
                engine.input.QueuePointer(PointerPhase::Up, {static_cast<float>(event.button.x),
                                                             static_cast<float>(event.button.y)});
            }
            break;
        // Only the first finger down plays; others are ignored until it lifts.
        case SDL_FINGERDOWN:
            // The touch id test drops fingers that SDL makes up from the mouse.
            if (!fingerHeld && event.tfinger.touchId != SDL_MOUSE_TOUCHID) {
                fingerHeld = true;
                fingerId = event.tfinger.fingerId;
                PointerFromFinger(PointerPhase::Down, event.tfinger.x, event.tfinger.y, engine);
            }
            break;
        case SDL_FINGERMOTION:
            // Matching by id keeps a second finger out. If finger 7 is held when 9 lands, 9 is
            // ignored, and stays so after 7 lifts, until it is put down anew.
            if (fingerHeld && event.tfinger.fingerId == fingerId)
                PointerFromFinger(PointerPhase::Move, event.tfinger.x, event.tfinger.y, engine);
            break;
        case SDL_FINGERUP:
            if (fingerHeld && event.tfinger.fingerId == fingerId) {
                fingerHeld = false;
                PointerFromFinger(PointerPhase::Up, event.tfinger.x, event.tfinger.y, engine);
            }
            break;
        default:
            break;
    }
}

}  // namespace engine
