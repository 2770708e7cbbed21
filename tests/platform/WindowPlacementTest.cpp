#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/WindowPlacement.h"

using namespace blendrix;

namespace {

struct Stored {
    const char* key;
    int value;
};

struct Case {
    const char* name;
    std::vector<Stored> stored;
    int width, height;
    bool hasPosition;
    int x, y;
    bool fullscreen;
    bool warned;
};

// A 1920 x 1080 display with a 1280 x 1024 one to its right.
const std::vector<WindowPlacement::Area> DISPLAYS = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
const WindowPlacement DEFAULTS{.width = 540, .height = 960};

TEST(WindowPlacementTest, ReadKeepsWhatFitsAndFallsBackWithAWarning) {
    const Case cases[] = {
        {"nothing stored", {}, 540, 960, false, 0, 0, false, false},
        {"kept", {{"windowWidth", 800}, {"windowHeight", 600}, {"windowX", 100}, {"windowY", 50}},
         800, 600, true, 100, 50, false, false},
        {"on the second display",
         {{"windowWidth", 800}, {"windowHeight", 600}, {"windowX", 2000}, {"windowY", 100}},
         800, 600, true, 2000, 100, false, false},
        {"size without a position", {{"windowWidth", 800}, {"windowHeight", 600}}, 800, 600,
         false, 0, 0, false, false},
        {"off every display",
         {{"windowWidth", 800}, {"windowHeight", 600}, {"windowX", 5000}, {"windowY", 100}},
         800, 600, false, 0, 0, false, true},
        {"a sliver left on screen",
         {{"windowWidth", 800}, {"windowHeight", 600}, {"windowX", -780}, {"windowY", 100}},
         800, 600, false, 0, 0, false, true},
        {"absurd position",
         {{"windowWidth", 800}, {"windowHeight", 600}, {"windowX", 1 << 30}, {"windowY", 0}},
         800, 600, false, 0, 0, false, true},
        {"too small", {{"windowWidth", 100}, {"windowHeight", 100}, {"windowX", 10}, {"windowY", 10}},
         540, 960, false, 0, 0, false, true},
        {"absurd size", {{"windowWidth", -5}, {"windowHeight", 1 << 30}}, 540, 960, false, 0, 0,
         false, true},
        {"larger than every display", {{"windowWidth", 2500}, {"windowHeight", 1200}}, 540, 960,
         false, 0, 0, false, true},
        {"fullscreen", {{"fullscreen", 1}}, 540, 960, false, 0, 0, true, false},
        {"fullscreen not 1", {{"fullscreen", 7}}, 540, 960, false, 0, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryPreferenceStore store;
        for (const Stored& s : c.stored)
            store.SetInt(s.key, s.value);
        std::vector<std::string> warnings;
        auto previous = engine::Log::SetSink([&](engine::LogLevel level, std::string_view m) {
            if (level == engine::LogLevel::Warning)
                warnings.emplace_back(m);
        });
        const WindowPlacement p = WindowPlacement::Read(store, DISPLAYS, DEFAULTS);
        engine::Log::SetSink(std::move(previous));
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
        EXPECT_EQ(p.hasPosition, c.hasPosition);
        if (c.hasPosition) {
            EXPECT_EQ(p.x, c.x);
            EXPECT_EQ(p.y, c.y);
        }
        EXPECT_EQ(p.fullscreen, c.fullscreen);
        EXPECT_EQ(!warnings.empty(), c.warned);
    }
}

TEST(WindowPlacementTest, StoreThenReadGivesTheSamePlacementAndNeverStoresAnAbsurdSize) {
    MemoryPreferenceStore store;
    const WindowPlacement left{.width = 900, .height = 700, .hasPosition = true, .x = 30, .y = 40,
                               .fullscreen = true};
    left.Store(store);
    const WindowPlacement back = WindowPlacement::Read(store, DISPLAYS, DEFAULTS);
    EXPECT_EQ(back.width, 900);
    EXPECT_EQ(back.height, 700);
    EXPECT_TRUE(back.hasPosition);
    EXPECT_EQ(back.x, 30);
    EXPECT_EQ(back.y, 40);
    EXPECT_TRUE(back.fullscreen);

    MemoryPreferenceStore fresh;
    WindowPlacement{.width = 0, .height = 0}.Store(fresh);
    EXPECT_FALSE(fresh.HasKey("windowWidth"));
    EXPECT_FALSE(fresh.HasKey("windowX"));
    EXPECT_EQ(fresh.GetInt("fullscreen", -1), 0);
}

}  // namespace
