#include "app/WindowRunner.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/WindowLoop.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/RealClock.h"
#include "engine/picture/PictureDecoder.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "framework/DispatchQueue.h"
#include "platform/LinkOpener.h"
#include "platform/PreferenceStore.h"
#include "platform/ShareSheet.h"
#include "platform/WindowPlacement.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlLinkOpener.h"
#include "platform/sdl/SdlPaths.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderBackend.h"

namespace blendrix {

namespace {
// Plays a script before the screenshot, so a picture can show any moment of a run.
bool RunScript(const std::string& path, GameApp& app) {
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "blendrix: cannot read the script %s\n", path.c_str());
        return false;
    }
    HeadlessDriver driver(app.engine(), std::cout, std::cerr);
    return driver.Run(file) == 0;
}

// In the background the loop only waits for events; it wakes now and then anyway.
constexpr int BACKGROUND_WAKE_MS = 500;

bool HasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}
}  // namespace

int RunWindowed(const Options& options) {
    const bool screenshot = !options.screenshot.empty();
    // A screenshot needs no screen: without a display, draw offscreen.
    if (screenshot && !HasDisplay() && std::getenv("SDL_VIDEODRIVER") == nullptr) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    engine::SdlPlatformConfig config;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
    // Shown once it has the place the player left it at (read from the preferences below).
    config.startHidden = !screenshot;
    engine::SdlPlatform platform(config);
    if (!platform.Ok()) {
        std::fprintf(stderr, "%s\n", platform.Error().c_str());
        return 1;
    }
    engine::SdlRenderBackend backend(platform, GameApp::AssetDir());
    // Downloaded pictures (the promotions) are shown only where something draws them.
    engine::PictureDecoder::Install(std::make_unique<engine::SdlPictureDecoder>());
    if (!screenshot) {
        LinkOpener::Install(std::make_unique<engine::SdlLinkOpener>());
        ShareSheet::Install(std::make_unique<LocalShareSheet>());
    }

    // Screenshots run on the manual clock, so the same frame count shows the same picture.
    std::unique_ptr<engine::Clock> clock;
    engine::RealClock* realClock = nullptr;
    if (screenshot) {
        clock = std::make_unique<engine::ManualClock>(60);
    } else {
        auto real = std::make_unique<engine::RealClock>();
        realClock = real.get();
        clock = std::move(real);
    }
    GameApp app(options, std::move(clock));
    // A window opens where the player left it; --window and screenshots keep their size.
    const engine::SdlPlatformConfig defaults;
    const WindowPlacement fallback{.width = defaults.windowWidth, .height = defaults.windowHeight};
    if (!screenshot && !options.windowGiven)
        platform.Apply(WindowPlacement::Read(app.preferences(), platform.Displays(), fallback));
    platform.Show();
    // Share pictures are drawn by the window's renderer, which outlives the app.
    engine::OffscreenTarget::Use(app.engine(), &backend);
    if (!screenshot)
        app.engine().SetAudio(std::make_unique<engine::SdlAudio>());
    app.OpenLaunchScene();
    if (screenshot && !options.script.empty() && !RunScript(options.script, app))
        return 2;

    if (screenshot) {
        // Only the last frame is drawn: the frames before it would never be seen,
        // and presenting them costs time (and, on some GL drivers, memory).
        for (int frame = 0; frame < std::max(options.frames, 1); ++frame) {
            platform.PumpEvents(app.engine());
            app.engine().RunFrame();
        }
        engine::SceneRenderer renderer;
        renderer.Render(app.engine().scene(), backend);
        if (!backend.SaveScreenshot(options.screenshot)) {
            std::fprintf(stderr, "blendrix: could not save the screenshot to %s\n",
                         options.screenshot.c_str());
            return 1;
        }
        return 0;
    }

    engine::FramePacer pacer(60);
    WindowLoop::Hooks hooks;
    hooks.pumpEvents = [&] { platform.PumpEvents(app.engine()); };
    hooks.quitRequested = [&] { return platform.QuitRequested(); };
    hooks.waitForEvent = [&] { platform.WaitEvents(app.engine(), BACKGROUND_WAKE_MS); };
    hooks.takeRedraw = [&] { return platform.TakeRedrawRequest(); };
    hooks.sleep = [&](int64_t micros) {
        platform.WaitEvents(app.engine(), static_cast<int>((micros + 999) / 1000));
        pacer.Restart();  // the frame after a sleep is no shorter than any other
    };
    // A skipped frame is not held back by vsync, nor is one that showed only a part of
    // the picture, so the pacer keeps the rate.
    hooks.pace = [&](bool presented) {
        if (!presented || !platform.PresentPaced() || backend.LastPresentUnpaced())
            pacer.Wait();
    };
    WindowLoop loop(app.engine(), realClock, backend, std::move(hooks));
    // Work posted from other threads wakes the loop out of its sleep.
    DispatchQueue::SetWakeHook(engine::SdlPlatform::WakeFromAnyThread);
    while (loop.Step()) {
    }
    DispatchQueue::SetWakeHook(nullptr);
    // A size given with --window is for this run only; the remembered one stays.
    if (!options.windowGiven)
        platform.Placement().Store(app.preferences());
    return 0;
}

}  // namespace blendrix

// The platform module's entries for the binary (see PlatformModule).
extern "C" int blendrix_RunWindowed(const blendrix::Options& options) {
    return blendrix::RunWindowed(options);
}

extern "C" void blendrix_DefaultDataDir(std::string& out) {
    out = engine::DefaultDataDir();
}
