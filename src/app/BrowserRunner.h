#pragma once

#include <memory>
#include <string>

namespace engine {
class RealClock;
class SdlPlatform;
class SdlRenderBackend;
}  // namespace engine

namespace blendrix {

class GameApp;
class WindowLoop;
struct Options;

// The game in a browser page. The browser owns the loop: Start builds the window, the
// renderer, the app and the loop on the heap and asks for one loop step per animation
// frame, then returns; nothing on the main thread ever blocks. The page tells the game
// when it is hidden or left (the run is stored then, as on a phone going to the
// background) and when it is shown again.
class BrowserRunner {
public:
    // 0 once the game runs; 1 (with the reason on standard error) when no window opened.
    static int Start(const Options& options);
    // The running game, or null before Start succeeded.
    static BrowserRunner* Current();

    void PageHidden();
    void PageShown();
    // The `dump` line of the headless driver: what the page's tests compare.
    std::string Dump() const;

    ~BrowserRunner();

private:
    BrowserRunner() = default;
    bool Open(const Options& options);
    static void Step(void* runner);

    // In the order they are made; torn down in reverse.
    std::unique_ptr<engine::SdlPlatform> platform;
    std::unique_ptr<engine::SdlRenderBackend> backend;
    engine::RealClock* clock = nullptr;  // owned by the app's engine
    std::unique_ptr<GameApp> app;
    std::unique_ptr<WindowLoop> loop;
};

}  // namespace blendrix
