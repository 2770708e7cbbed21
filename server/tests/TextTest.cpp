/*
 * Checks the server's text helpers by direct calls, without a server or Redis: names are cleaned
 * or refused, JSON nesting is bounded, and UTC days and weeks are computed in seconds.
 */
#include "Text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using blendrix::server::Text;

TEST(ServerTextTest, NamesLoseControlsAndLengthButKeepTheirText) {
    struct Case {
        std::string given;
        // No value means that the name is refused outright, as for the broken UTF-8 cases.
        std::optional<std::string> kept;
    };
    // The limit is 24 characters, not bytes: 23 x's and one é take 25 bytes and are kept, and only
    // the second é goes.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"  Bea\t\n", "Bea"},
        {"Zoë 🎲", "Zoë 🎲"},
        {"a\u202Eevil", "aevil"},          // a direction override would turn the row around
        {"<b>&amp;</b>", "<b>&amp;</b>"},  // stored as given: escaping is the reader's
        {std::string(30, 'x'), std::string(24, 'x')},
        {std::string(23, 'x') + "éé", std::string(23, 'x') + "é"},
        {"\xC3\x28", std::nullopt},
        {"\xE0\x80\xAF", std::nullopt},  // an overlong form of '/'
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(Text::CleanName(c.given), c.kept);
    }
}

TEST(ServerTextTest, JsonDeeperThanTheLimitIsNotParsed) {
    // Object, array, object makes 3 levels; the inner array on the next line makes a fourth.
    EXPECT_TRUE(Text::DepthWithin(R"({"a":[{"b":1}]})", 3));
    EXPECT_FALSE(Text::DepthWithin(R"({"a":[{"b":[1]}]})", 3));
    EXPECT_TRUE(Text::DepthWithin(R"({"a":"[[[[[[[[[["})", 1));  // brackets in text do not count
    EXPECT_TRUE(Text::DepthWithin(R"({"a":"\"[[[["})", 1));
    EXPECT_TRUE(Text::ParseJson(std::string(100000, '[')).is_discarded());
}

TEST(ServerTextTest, DaysAndWeeksAreUtcAndWeeksStartOnMonday) {
    EXPECT_EQ(Text::Day(0), "1970-01-01");
    EXPECT_EQ(Text::ParseDay("2026-03-01"), Text::ParseDay("2026-02-28").value() + 86400);
    EXPECT_FALSE(Text::ParseDay("2026-02-29"));
    EXPECT_FALSE(Text::ParseDay("2026-1-01"));
    const int64_t monday = Text::ParseDay("2026-11-02").value();  // a Monday
    EXPECT_EQ(Text::WeekStart(Text::WeekIndex(monday)), monday);
    // Sunday's last second still belongs to the week, while the second before Monday belongs to
    // the previous one.
    EXPECT_EQ(Text::WeekIndex(monday + 7 * 86400 - 1), Text::WeekIndex(monday));
    EXPECT_EQ(Text::WeekIndex(monday - 1), Text::WeekIndex(monday) - 1);
    EXPECT_EQ(Text::ParseTime("2026-01-02T10:00:00.000Z"),
              Text::ParseDay("2026-01-02").value() + 36000);
    EXPECT_FALSE(Text::ParseTime("2026-01-02 10:00:00"));
}
