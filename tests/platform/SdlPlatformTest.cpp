/*
 * Feeds made-up SDL events through SdlPlatform into the engine and checks the pointer events, back
 * key, pause state and quit request that result; it also covers the choice of video driver, the
 * start error and FramePacer. The fixture's helpers only queue events, and Pump then hands the
 * whole queue to the engine and runs one frame. A test therefore queues a full gesture before it
 * pumps once. FramePacer runs on a fake clock, so its results are exact.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/SdlPlatform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Both kinds of callback go into one list, so the order between focus and pause can be checked as
// well.
struct AppWatcher : Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { seen.push_back(focused ? "focus" : "blur"); }
};

// A 720 x 960 window: the 1080 x 1920 frame sits in it at half scale with
// 90-pixel bars left and right.
class SdlPlatformTest : public EngineFixture {
protected:
    SdlPlatformTest() {
        // Set before the platform is built, because SDL chooses its video driver when video
        // starts.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlPlatformConfig config;
        config.windowWidth = 720;
        config.windowHeight = 960;
        platform = std::make_unique<SdlPlatform>(config);
        watcher = Make("watcher")->AddComponent<AppWatcher>();
    }

    void Push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        // SDL returns 1 for a queued event, 0 for one that a filter dropped and a negative number
        // for an error. A failed ASSERT leaves only this helper, not the test.
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            // The left button is marked as held in every motion event, even a hovering one, so the
            // platform has to tell a drag by the press that came before it. The button argument is
            // not used here.
            e.motion = {type, 0, SDL_GetWindowID(platform->window()), which, SDL_BUTTON_LMASK, x, y,
                        0,    0};
        } else {
            e.button.type = type;
            e.button.windowID = SDL_GetWindowID(platform->window());
            e.button.which = which;
            e.button.button = button;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    // Finger positions arrive as fractions of the window.
    void Finger(Uint32 type, SDL_FingerID finger, float windowX, float windowY) {
        SDL_Event e{};
        e.tfinger.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        // The divisors must match the window size set in the constructor.
        e.tfinger.x = windowX / 720;
        e.tfinger.y = windowY / 960;
        e.tfinger.windowID = SDL_GetWindowID(platform->window());
        Push(e);
    }
    void Window(SDL_WindowEventID id) {
        SDL_Event e{};
        e.window.type = SDL_WINDOWEVENT;
        e.window.event = id;
        e.window.windowID = SDL_GetWindowID(platform->window());
        Push(e);
    }
    void Key(SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.key.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.repeat = repeat;
        e.key.keysym.sym = key;
        e.key.windowID = SDL_GetWindowID(platform->window());
        Push(e);
    }
    std::vector<PointerEvent> Pump() {
        platform->PumpEvents(*eng);
        // PumpEvents only passes input on; the frame has to run before FrameEvents and the watcher
        // show the result.
        eng->RunFrame();
        return eng->input.FrameEvents();
    }

    std::unique_ptr<SdlPlatform> platform;
    AppWatcher* watcher = nullptr;
};

void ExpectPointers(const std::vector<PointerEvent>& got,
                    const std::vector<PointerEvent>& expected) {
    // Stops here when the counts differ, since the loop uses one index for both lists.
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].phase, expected[i].phase) << "event " << i;
        // At half scale one window pixel is 2 units of the frame, so this allows an error of one
        // pixel.
        EXPECT_NEAR(got[i].position.x, expected[i].position.x, 2) << "event " << i;
        EXPECT_NEAR(got[i].position.y, expected[i].position.y, 2) << "event " << i;
    }
}

TEST_F(SdlPlatformTest, LeftMouseDragBecomesPointerEventsInTheReferenceFrame) {
    ASSERT_TRUE(platform->Ok()) << platform->Error();
    Mouse(SDL_MOUSEMOTION, 300, 300);  // hovering is not a touch
    // The left bar comes off and the rest is doubled: x = 225 - 90 = 135 gives 270, and y = 240
    // gives 480.
    Mouse(SDL_MOUSEBUTTONDOWN, 90 + 135, 240);
    Mouse(SDL_MOUSEMOTION, 90 + 200, 300);
    // A right press in the middle of a left drag neither ends it nor starts a second one.
    Mouse(SDL_MOUSEBUTTONDOWN, 400, 400, SDL_BUTTON_RIGHT);
    Mouse(SDL_MOUSEMOTION, 500, 500, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // a touch SDL mirrored
    Mouse(SDL_MOUSEBUTTONUP, 90 + 200, 300);
    Mouse(SDL_MOUSEMOTION, 300, 300);
    ExpectPointers(Pump(), {{PointerPhase::Down, {270, 480}},
                            {PointerPhase::Move, {400, 600}},
                            {PointerPhase::Up, {400, 600}}});
}

TEST_F(SdlPlatformTest, OnlyTheFirstFingerPlays) {
    ASSERT_TRUE(platform->Ok()) << platform->Error();
    Finger(SDL_FINGERDOWN, 7, 90 + 135, 240);
    Finger(SDL_FINGERDOWN, 8, 500, 500);
    Finger(SDL_FINGERMOTION, 8, 510, 510);
    Finger(SDL_FINGERMOTION, 7, 90 + 270, 480);
    Finger(SDL_FINGERUP, 7, 90 + 270, 480);
    Finger(SDL_FINGERMOTION, 8, 520, 520);  // still the second finger of that touch
    Finger(SDL_FINGERUP, 8, 520, 520);
    // No other finger is down by now, so this one counts as the first. Its x works out at (10 -
    // 90) × 2 = -160 and is held to 0; y is 960 × 2 = 1920.
    Finger(SDL_FINGERDOWN, 9, 10, 960);  // on the bar: held to the frame's edge
    ExpectPointers(Pump(), {{PointerPhase::Down, {270, 480}},
                            {PointerPhase::Move, {540, 960}},
                            {PointerPhase::Up, {540, 960}},
                            {PointerPhase::Down, {0, 1920}}});
}

TEST_F(SdlPlatformTest, WindowAndKeyEventsReachTheEngine) {
    ASSERT_TRUE(platform->Ok()) << platform->Error();
    Key(SDLK_ESCAPE);
    Pump();
    // Escape and the back key both count as back, and the press lasts for one frame: after the
    // next Pump it is gone.
    EXPECT_TRUE(eng->input.BackPressedThisFrame());
    Key(SDLK_AC_BACK, 1);  // a held key repeating is not another press
    Key(SDLK_SPACE);
    Pump();
    EXPECT_FALSE(eng->input.BackPressedThisFrame());
    Key(SDLK_AC_BACK);
    Pump();
    EXPECT_TRUE(eng->input.BackPressedThisFrame());

    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Pump();
    EXPECT_TRUE(eng->AppPaused());
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    EXPECT_FALSE(eng->AppPaused());
    EXPECT_FALSE(platform->QuitRequested());

    // Closing the window only asks for the end and pauses the app, which is why the list of
    // callbacks ends with a second pause.
    Window(SDL_WINDOWEVENT_CLOSE);
    Pump();
    EXPECT_TRUE(platform->QuitRequested());
    EXPECT_TRUE(eng->AppPaused());
    EXPECT_EQ(watcher->seen,
              (std::vector<std::string>{"blur", "pause", "resume", "focus", "pause"}));
}

TEST_F(SdlPlatformTest, OffscreenWindowIsPacedByUs) {
    ASSERT_TRUE(platform->Ok()) << platform->Error();
    EXPECT_FALSE(platform->PresentPaced());
    // 960 window pixels for the 1920 units of the frame's height.
    EXPECT_FLOAT_EQ(platform->OutputScale(), 0.5f);
}

TEST(SdlPlatformStartTest, NoUsableDisplayGivesOneClearLine) {
    const char* previous = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = previous ? previous : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    {
        // The inner block destroys the platform before the variable is put back.
        SdlPlatform platform;
        EXPECT_FALSE(platform.Ok());
        const std::string& line = platform.Error();
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix.
        EXPECT_EQ(line.rfind("blendrix: cannot open a window: no display available (", 0), 0u)
            << line;
        EXPECT_NE(line.find("Run with --headless, or set SDL_VIDEODRIVER=offscreen."),
                  std::string::npos);
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    if (previous)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

TEST(SdlPlatformStartTest, HeadlessDriversServeOnlyWhenAskedFor) {
    struct Case {
        const char* driver;
        const char* requested;
        bool ok;
    };
    // A driver with a real display passes whatever was asked for. The offscreen one needs its name
    // in the comma-separated request, where upper and lower case are alike. A null driver means
    // none is running and is refused.
    const Case cases[] = {
        {"x11", nullptr, true},           {"wayland", "x11", true},
        {"offscreen", "offscreen", true}, {"offscreen", "x11,Offscreen", true},
        {"offscreen", nullptr, false},  // SDL fell back on its own: no display
        {"dummy", "offscreen", false},    {nullptr, "offscreen", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlPlatform::DriverAcceptable(c.driver, c.requested), c.ok)
            << (c.driver ? c.driver : "null") << " for " << (c.requested ? c.requested : "null");
}

// A fake counter at 6000 ticks a second: a 60 fps frame is 100 ticks.
TEST(FramePacerTest, HoldsTheRateAndSkipsAfterAStall) {
    uint64_t now = 0;
    std::vector<uint64_t> wakes;
    // The sleep function moves the clock exactly to the tick it is given, so the pacer neither
    // oversleeps nor wakes early.
    FramePacer pacer(
        60, 6000, [&] { return now; },
        [&](uint64_t tick) {
            wakes.push_back(tick);
            now = tick;
        });
    struct Step {
        uint64_t work;  // ticks the frame took before Wait
        // Empty when Wait must return without sleeping.
        std::optional<uint64_t> wake;
    };
    // After the wake at 210 the next beat is 310; 120 ticks of work end at 330, so nothing sleeps,
    // yet the following wake is 410 and not 430. The stall ends at 910 with the beat due at 510,
    // so the beat moves to 910 and the next wake is 1010.
    const Step steps[] = {
        {10, std::nullopt},  // first frame sets the beat at 10
        {30, 110},
        {95, 210},
        {120, std::nullopt},  // late by 20: no sleep, and the beat holds
        {50, 410},
        {500, std::nullopt},  // a stall: start over from here, no burst of short frames
        {20, 1010},
    };
    for (const Step& step : steps) {
        now += step.work;
        wakes.clear();
        pacer.Wait();
        if (step.wake) {
            ASSERT_EQ(wakes.size(), 1u) << "after " << step.work;
            EXPECT_EQ(wakes[0], *step.wake);
        } else {
            EXPECT_TRUE(wakes.empty()) << "after " << step.work;
        }
    }

    // Woken from a sleep at 5000: the frame that follows still lasts a whole frame.
    now = 5000;
    // Makes 5000 the new beat. Without it the beat would still be 1010, the Wait at 5030 would
    // look like a stall, and no sleep would follow.
    pacer.Restart();
    now += 30;
    wakes.clear();
    pacer.Wait();
    ASSERT_EQ(wakes.size(), 1u);
    EXPECT_EQ(wakes[0], 5100u);
}

}  // namespace
