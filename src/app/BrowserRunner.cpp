#include "app/BrowserRunner.h"

#include <emscripten/emscripten.h>

#include <cstdio>

#include "app/BoardDump.h"
#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/HeadlessDriver.h"
#include "app/WindowLoop.h"
#include "engine/Engine.h"
#include "engine/RealClock.h"
#include "engine/picture/PictureDecoder.h"
#include "engine/render/OffscreenTarget.h"
#include "platform/LinkOpener.h"
#include "platform/ShareSheet.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlLinkOpener.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/web/WebShareSheet.h"

namespace blendrix {

namespace {
// The page lives as long as the tab: the runner is never torn down.
BrowserRunner*& Slot() {
    static BrowserRunner* runner = nullptr;
    return runner;
}
}  // namespace

int BrowserRunner::Start(const Options& options) {
    // Leaked on purpose: the browser goes on calling Step after main has returned.
    auto* runner = new BrowserRunner();
    if (!runner->Open(options)) {
        delete runner;
        return 1;
    }
    Slot() = runner;
    // 0 frames per second: one step per animation frame, at the display's own rate.
    emscripten_set_main_loop_arg(&BrowserRunner::Step, runner, 0, false);
    return 0;
}

BrowserRunner* BrowserRunner::Current() {
    return Slot();
}

BrowserRunner::~BrowserRunner() = default;

bool BrowserRunner::Open(const Options& options) {
    engine::SdlPlatformConfig config;
    config.windowWidth = options.windowWidth;
    config.windowHeight = options.windowHeight;
    platform = std::make_unique<engine::SdlPlatform>(config);
    if (!platform->Ok()) {
        std::fprintf(stderr, "%s\n", platform->Error().c_str());
        return false;
    }
    backend = std::make_unique<engine::SdlRenderBackend>(*platform, GameApp::AssetDir());
    engine::PictureDecoder::Install(std::make_unique<engine::SdlPictureDecoder>());
    LinkOpener::Install(std::make_unique<engine::SdlLinkOpener>());
    ShareSheet::Install(std::make_unique<WebShareSheet>());

    auto realClock = std::make_unique<engine::RealClock>();
    clock = realClock.get();
    app = std::make_unique<GameApp>(options, std::move(realClock));
    engine::OffscreenTarget::Use(app->engine(), backend.get());
    app->engine().SetAudio(std::make_unique<engine::SdlAudio>());
    app->OpenLaunchScene();

    // The browser paces the frames and the page stays awake, so the loop neither sleeps
    // nor waits: no pacing, sleeping or waiting hooks.
    WindowLoop::Hooks hooks;
    hooks.pumpEvents = [this] { platform->PumpEvents(app->engine()); };
    hooks.takeRedraw = [this] { return platform->TakeRedrawRequest(); };
    loop = std::make_unique<WindowLoop>(app->engine(), clock, *backend, std::move(hooks));
    return true;
}

void BrowserRunner::Step(void* runner) {
    static_cast<BrowserRunner*>(runner)->loop->Step();
}

void BrowserRunner::PageHidden() {
    // The browser runs no frame while the page is hidden, and none at all once it is
    // left: the run is stored now, inside the page's own event.
    app->engine().SetAppPaused(true);
}

void BrowserRunner::PageShown() {
    app->engine().SetAppPaused(false);
}

std::string BrowserRunner::Dump() const {
    return DumpGame();
}

}  // namespace blendrix

// Called by the page's script (web/data-folder.js, web/page.js) and its tests.
extern "C" {

EMSCRIPTEN_KEEPALIVE void blendrix_page_hidden() {
    if (blendrix::BrowserRunner* runner = blendrix::BrowserRunner::Current())
        runner->PageHidden();
}

EMSCRIPTEN_KEEPALIVE void blendrix_page_shown() {
    if (blendrix::BrowserRunner* runner = blendrix::BrowserRunner::Current())
        runner->PageShown();
}

// Where the headless driver's `tap COL` presses, in the 1080 x 1920 reference frame.
EMSCRIPTEN_KEEPALIVE float blendrix_column_x(int col) {
    return blendrix::HeadlessDriver::ColumnPoint(col).x;
}

EMSCRIPTEN_KEEPALIVE float blendrix_column_y(int col) {
    return blendrix::HeadlessDriver::ColumnPoint(col).y;
}

// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* blendrix_dump() {
    static std::string line;
    blendrix::BrowserRunner* runner = blendrix::BrowserRunner::Current();
    line = runner != nullptr ? runner->Dump() : std::string("null");
    return line.c_str();
}
}
