/*
 * Checks the small static helpers that change one part of a graphic's colour or of a rectangle's
 * position, the clamped Lerp, and the call wrapper for optional callbacks. Tests that need
 * components run on the engine fixture; the purely numeric and callback ones use plain TEST. Null
 * targets and unset callbacks are passed in as well, since the helpers have to ignore them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/graphics/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "framework/ActionExtension.h"
#include "framework/ExtensionMethods.h"
#include "support/EngineFixture.h"

using namespace blendrix;
using engine::Color;

namespace {

class ExtensionMethodsTest : public EngineFixture {};

TEST_F(ExtensionMethodsTest, SetAlphaAndSetColorWithOutAlphaTouchOnlyTheirChannels) {
    struct Case {
        Color start;
        // Chooses the helper: true uses alpha and ignores rgb, false the reverse.
        bool alphaOnly;
        float alpha;
        Color rgb;
        Color expected;
    };
    // The last row passes a fully transparent colour to SetColorWithOutAlpha: the result is black
    // with alpha still 1, so the argument's own alpha is dropped.
    const Case cases[] = {
        {{0.2f, 0.4f, 0.6f, 1}, true, 0.25f, {}, {0.2f, 0.4f, 0.6f, 0.25f}},
        {{0.2f, 0.4f, 0.6f, 0}, true, 1, {}, {0.2f, 0.4f, 0.6f, 1}},
        {{1, 1, 1, 0.5f}, false, 0, {0.1f, 0.2f, 0.3f, 1}, {0.1f, 0.2f, 0.3f, 0.5f}},
        {{1, 1, 1, 1}, false, 0, {0, 0, 0, 0}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        auto* g = Make("g")->AddComponent<engine::Graphic>();
        g->color = c.start;
        if (c.alphaOnly) {
            ExtensionMethods::SetAlpha(g, c.alpha);
        } else {
            ExtensionMethods::SetColorWithOutAlpha(g, c.rgb);
        }
        EXPECT_EQ(g->color, c.expected) << "alphaOnly=" << c.alphaOnly;
    }
    // Nothing is compared here; the calls pass by returning normally on a null target.
    ExtensionMethods::SetAlpha(nullptr, 0.5f);
    ExtensionMethods::SetColorWithOutAlpha(nullptr, Color::Black());
    ExtensionMethods::UpdateAnchorPosY(nullptr, 3);
}

TEST_F(ExtensionMethodsTest, UpdateAnchorPosYKeepsX) {
    auto* rect = Make("r")->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {12, 34};
    ExtensionMethods::UpdateAnchorPosY(rect, -5);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.x, 12);
    EXPECT_FLOAT_EQ(rect->anchoredPosition.y, -5);
}

TEST(ExtensionMethodsLerp, ClampsT) {
    struct Case {
        float a, b, t, expected;
    };
    // Factors outside 0 to 1 stop at the ends: -1 gives 0 and 2 gives 10 on the range 0 to 10. A
    // falling range works the same way: 10 to 0 at 0.25 is 10 - 2.5 = 7.5.
    const Case cases[] = {
        {0, 10, 0.5f, 5}, {10, 0, 0.25f, 7.5f}, {0, 10, -1, 0},
        {0, 10, 2, 10},   {-4, 4, 1, 4},        {3, 3, 0.7f, 3},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ExtensionMethods::Lerp(c.a, c.b, c.t), c.expected)
            << c.a << " " << c.b << " " << c.t;
}

TEST(ActionExtension, CallsOnlyWhenSet) {
    // Calling an empty std::function directly throws std::bad_function_call, which would fail the
    // test, so Execute has to check first.
    std::function<void(int, const std::string&)> unset;
    ActionExtension::Execute(unset, 1, std::string("x"));

    int got = 0;
    std::string text;
    std::function<void(int, const std::string&)> set = [&](int n, const std::string& s) {
        got = n;
        text = s;
    };
    // Passes a string literal where the callback takes a std::string, so the wrapper must also
    // allow the conversion.
    ActionExtension::Execute(set, 4, "four");
    EXPECT_EQ(got, 4);
    EXPECT_EQ(text, "four");
}

}  // namespace
