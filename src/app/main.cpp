#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/EventsCommand.h"
#include "app/GalleryCommand.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/NotificationsCommand.h"
#include "app/PrefsCommand.h"
#include "engine/Clock.h"
#include "platform/InstanceLock.h"
#ifdef __EMSCRIPTEN__
#include "app/BrowserRunner.h"
#include "platform/sdl/SdlPaths.h"
#else
#include "platform/PlatformModule.h"
#include "sim/SimCommand.h"

// In the platform module; linked straight in where there is no module (then these are set).
extern "C" __attribute__((weak)) int blendrix_RunWindowed(const blendrix::Options& options);
extern "C" __attribute__((weak)) void blendrix_DefaultDataDir(std::string& out);
#endif

namespace {

#ifdef __EMSCRIPTEN__
// The browser links everything in and owns the loop.
int RunWindowed(const blendrix::Options& options) {
    return blendrix::BrowserRunner::Start(options);
}

std::string DefaultDataDir() {
    return engine::DefaultDataDir();
}
#else
// The window's run, from the platform module: only a run with a window loads SDL.
int RunWindowed(const blendrix::Options& options) {
    using Entry = int (*)(const blendrix::Options&);
    auto run =
        &blendrix_RunWindowed != nullptr
            ? &blendrix_RunWindowed
            : reinterpret_cast<Entry>(blendrix::PlatformModule::Entry("blendrix_RunWindowed"));
    if (run == nullptr) {
        std::fprintf(stderr, "blendrix: cannot open a window: %s\n",
                     blendrix::PlatformModule::LastError().c_str());
        return 1;
    }
    return run(options);
}

std::string DefaultDataDir() {
    using Entry = void (*)(std::string&);
    auto find =
        &blendrix_DefaultDataDir != nullptr
            ? &blendrix_DefaultDataDir
            : reinterpret_cast<Entry>(blendrix::PlatformModule::Entry("blendrix_DefaultDataDir"));
    std::string dir;
    if (find != nullptr)
        find(dir);
    return dir;
}
#endif

int RunHeadless(const blendrix::Options& options) {
    // Declared out here because script may point at it until driver.Run returns. A script named
    // "-" leaves script on standard input.
    std::ifstream file;
    std::istream* script = &std::cin;
    if (!options.script.empty() && options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "blendrix: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
        script = &file;
    }
    blendrix::GameApp app(options,
                          std::make_unique<engine::ManualClock>(blendrix::HeadlessDriver::FPS));
    app.OpenScene();
    blendrix::HeadlessDriver driver(app.engine(), std::cout, std::cerr);
    if (options.script.empty())
        return 0;  // nothing to run: the scene was built and that is all
    return driver.Run(*script);
}

int RunPrefs(const blendrix::Options& options) {
    return blendrix::RunPrefsCommand(options.prefsArgs, options.dataDir, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    blendrix::Options options;
    std::string error;
    if (!blendrix::ParseCommandLine(args, options, error)) {
        std::fprintf(stderr, "blendrix: %s\n\n%s", error.c_str(), blendrix::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(blendrix::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.galleryCommand)
        return blendrix::RunGalleryCommand(options.galleryArgs, std::cout, std::cerr);
    if (options.simCommand) {
#ifdef __EMSCRIPTEN__
        std::fputs("blendrix: sim is a desktop command; the browser build has no balance lab\n",
                   stderr);
        return 2;
#else
        return blendrix::RunSimCommand(options.simArgs, std::cout, std::cerr);
#endif
    }
    if (options.dataDir.empty())
        options.dataDir = DefaultDataDir();
    if (options.prefsCommand)
        return RunPrefs(options);
    if (options.notificationsCommand)
        return blendrix::RunNotificationsCommand(options.dataDir, std::cout, std::cerr);
    if (options.eventsCommand)
        return blendrix::RunEventsCommand(options.dataDir, std::cout, std::cerr);
    // Held until the process ends. Without the lock another game may be running on the
    // folder, so this one reads it and changes nothing there. In the browser the page holds
    // a Web Lock on its data folder instead (web/page.js): emscripten's flock locks nothing.
    std::unique_ptr<blendrix::InstanceLock> lock;
#ifndef __EMSCRIPTEN__
    {
        std::error_code ec;
        std::filesystem::create_directories(options.dataDir, ec);
        bool busy = false;
        lock = blendrix::InstanceLock::Acquire(options.dataDir, busy, error);
        if (busy) {
            std::fprintf(stderr, "blendrix: %s; close it first\n", error.c_str());
            return 1;
        }
        if (!lock) {
            std::fprintf(stderr, "blendrix: %s; progress will not be kept in this session\n",
                         error.c_str());
            options.dataReadOnly = true;
        }
    }
#endif
    if (options.headless)
        return RunHeadless(options);
    return RunWindowed(options);
}
