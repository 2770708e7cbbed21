/*
 * Checks how marked-up text is split into runs with a size and a baseline shift, and how the
 * recording backend measures those runs.
 */
#include <gtest/gtest.h>

#include "engine/graphics/RichText.h"
#include "engine/render/RecordingRenderBackend.h"

using namespace engine;

namespace {

struct RunsCase {
    const char* text;
    std::vector<TextRun> runs;
};

// The size check returns from this helper on a mismatch, so the loop cannot index past the shorter
// list.
void ExpectRuns(const RunsCase& c) {
    const std::vector<TextRun> runs = ParseRichText(c.text);
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text;
        EXPECT_FLOAT_EQ(runs[i].sizeScale, c.runs[i].sizeScale) << c.text;
        EXPECT_FLOAT_EQ(runs[i].baselineShift, c.runs[i].baselineShift) << c.text;
    }
}

TEST(GraphicsRichTextTest, TagsBecomeRuns) {
    // Nested tags multiply: "b" gets 0.5 * 0.6 = 0.3 of the size, and its shift of 0.45 shrinks by
    // the same half to 0.225.
    const RunsCase cases[] = {
        {"1<sup>st</sup>", {{"1", 1, 0}, {"st", 0.6f, 0.45f}}},
        {"<size=70%>K</size>", {{"K", 0.7f, 0}}},
        {"12<size=70%>K</size>", {{"12", 1, 0}, {"K", 0.7f, 0}}},
        {"<size=50%>a<sup>b</sup></size>c", {{"a", 0.5f, 0}, {"b", 0.3f, 0.225f}, {"c", 1, 0}}},
        {"", {}},
    };
    for (const RunsCase& c : cases)
        ExpectRuns(c);
}

TEST(GraphicsRichTextTest, BadTagsStayTextAndSizesAreBounded) {
    // A tag that is unknown or has an unusable size stays in the text as written. Scale is capped
    // at 4 after nesting as well: 300% inside 300% would be 9. A stray closer disappears but still
    // ends the run.
    const RunsCase cases[] = {
        {"<b>x</b>", {{"<b>x</b>", 1, 0}}},
        {"<size=abc%>x", {{"<size=abc%>x", 1, 0}}},
        {"<size=0%>x", {{"<size=0%>x", 1, 0}}},
        {"a < b", {{"a < b", 1, 0}}},
        {"x</size></sup>y", {{"x", 1, 0}, {"y", 1, 0}}},  // stray closers are dropped
        {"<size=100000%>A", {{"A", 4, 0}}},
        {"<size=300%><size=300%>A", {{"A", 4, 0}}},
    };
    for (const RunsCase& c : cases)
        ExpectRuns(c);
}

TEST(GraphicsRichTextTest, RecordingBackendMeasuresRunsApproximately) {
    RecordingRenderBackend backend;
    const Vec2 plain = backend.MeasureText({{"128", 1, 0}}, 100, true);
    // Each character is 0.55 of the font size wide: 3 * 0.55 * 100 = 165.
    EXPECT_FLOAT_EQ(plain.x, 165);
    EXPECT_FLOAT_EQ(plain.y, 100);
    const Vec2 ordinal = backend.MeasureText(ParseRichText("1<sup>st</sup>"), 100, true);
    // "1" takes 55, and "s" and "t" take 0.6 * 55 = 33 each. The raised run reaches 0.45 + 0.6 =
    // 1.05 of the font size, hence the height of 105.
    EXPECT_FLOAT_EQ(ordinal.x, 55 + 2 * 33);
    EXPECT_FLOAT_EQ(ordinal.y, 105) << "the raised run lifts the top";
    EXPECT_FLOAT_EQ(backend.MeasureText({{"×2", 1, 0}}, 10, true).x, 11)
        << "code points, not bytes";
}

}  // namespace
