/*
 * Checks how a window's size, position and fullscreen flag are read back from preferences, tested
 * against the displays present, and stored again. A table fills a memory store with some of the
 * keys, reads a placement and compares it with the expected one and with whether a warning was
 * logged. A second test sends a placement through storing and reading, and makes sure that an
 * empty size is not written.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/WindowPlacement.h"

using namespace blendrix;

namespace {

// What the preferences hold; NONE: the key is missing.
constexpr int NONE = INT_MIN;
// INT_MIN marks a missing key, so no case can use it as a stored value.
struct Stored {
    int width = NONE, height = NONE, x = NONE, y = NONE, fullscreen = NONE;
};

// x and y count only when hasPosition is true; otherwise the zeros are fillers and are not
// compared.
struct Expected {
    int width, height;
    bool hasPosition;
    int x, y;
    bool fullscreen;
};

struct Case {
    const char* name;
    Stored stored;
    Expected expected;
    bool warned;
};

// A 1920 x 1080 display with a 1280 x 1024 one to its right.
const std::vector<WindowPlacement::Area> DISPLAYS = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
const WindowPlacement DEFAULTS{.width = 540, .height = 960};
constexpr Expected CENTRED_DEFAULT{540, 960, false, 0, 0, false};

TEST(WindowPlacementTest, ReadKeepsWhatFitsAndFallsBackWithAWarning) {
    // The sliver: at x = -780 a window 800 wide shows only its last 20 columns, too little to keep
    // the position. x = 5000 lies beyond the right edge of both displays (1920 + 1280 = 3200).
    // 2500 x 1200 would fit the width of the two together but neither one alone. A bad position
    // loses only the position, while a bad size brings back the defaults.
    const Case cases[] = {
        {"nothing stored", {}, CENTRED_DEFAULT, false},
        {"kept", {800, 600, 100, 50}, {800, 600, true, 100, 50, false}, false},
        {"on the second display", {800, 600, 2000, 100}, {800, 600, true, 2000, 100, false}, false},
        {"size without a position", {800, 600}, {800, 600, false, 0, 0, false}, false},
        {"off every display", {800, 600, 5000, 100}, {800, 600, false, 0, 0, false}, true},
        {"a sliver left on screen", {800, 600, -780, 100}, {800, 600, false, 0, 0, false}, true},
        {"absurd position", {800, 600, 1 << 30, 0}, {800, 600, false, 0, 0, false}, true},
        {"too small", {100, 100, 10, 10}, CENTRED_DEFAULT, true},
        {"absurd size", {-5, 1 << 30}, CENTRED_DEFAULT, true},
        {"larger than every display", {2500, 1200}, CENTRED_DEFAULT, true},
        {"fullscreen", {.fullscreen = 1}, {540, 960, false, 0, 0, true}, false},
        {"fullscreen not 1", {.fullscreen = 7}, CENTRED_DEFAULT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferenceStore store;
        const std::pair<const char*, int> keys[] = {{"windowWidth", c.stored.width},
                                                    {"windowHeight", c.stored.height},
                                                    {"windowX", c.stored.x},
                                                    {"windowY", c.stored.y},
                                                    {"fullscreen", c.stored.fullscreen}};
        // Keys marked as missing are left out of the store altogether, not written with a
        // placeholder.
        for (const auto& [key, value] : keys) {
            if (value != NONE)
                store.SetInt(key, value);
        }
        std::vector<std::string> warnings;
        // The sink refers to the local list, so the previous sink goes back right after the read,
        // before the list goes out of scope.
        auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Warning)
                warnings.emplace_back(m);
        });
        const WindowPlacement p = WindowPlacement::Read(store, DISPLAYS, DEFAULTS);
        engine::Log::SetSink(std::move(previous));
        const Expected& e = c.expected;
        EXPECT_EQ(p.width, e.width);
        EXPECT_EQ(p.height, e.height);
        EXPECT_EQ(p.hasPosition, e.hasPosition);
        if (e.hasPosition) {
            EXPECT_EQ(p.x, e.x);
            EXPECT_EQ(p.y, e.y);
        }
        EXPECT_EQ(p.fullscreen, e.fullscreen);
        // Only whether there was a warning is compared, not how many or their text.
        EXPECT_EQ(!warnings.empty(), c.warned);
    }
}

TEST(WindowPlacementTest, StoreThenReadGivesTheSamePlacementAndNeverStoresAnAbsurdSize) {
    MemoryPreferenceStore store;
    const WindowPlacement left{
        .width = 900, .height = 700, .hasPosition = true, .x = 30, .y = 40, .fullscreen = true};
    left.Store(store);
    const WindowPlacement back = WindowPlacement::Read(store, DISPLAYS, DEFAULTS);
    EXPECT_EQ(back.width, 900);
    EXPECT_EQ(back.height, 700);
    EXPECT_TRUE(back.hasPosition);
    EXPECT_EQ(back.x, 30);
    EXPECT_EQ(back.y, 40);
    EXPECT_TRUE(back.fullscreen);

    MemoryPreferenceStore fresh;
    // A size of 0 x 0 must leave the size and position keys unwritten, yet the fullscreen flag is
    // still stored. Its default of -1 below tells a stored 0 from a missing key.
    WindowPlacement{.width = 0, .height = 0}.Store(fresh);
    EXPECT_FALSE(fresh.HasKey("windowWidth"));
    EXPECT_FALSE(fresh.HasKey("windowX"));
    EXPECT_EQ(fresh.GetInt("fullscreen", -1), 0);
}

}  // namespace
