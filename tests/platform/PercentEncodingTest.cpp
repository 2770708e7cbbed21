/*
 * Runs the same inputs through percent encoding and form escaping, and checks that a file path
 * becomes a URL with its slashes kept.
 */
#include "platform/PercentEncoding.h"

#include <gtest/gtest.h>

#include "platform/LinkOpener.h"
#include "platform/ShareSheet.h"

namespace blendrix {
namespace {

TEST(PercentEncodingTest, OnlyUnreservedBytesStayPlain) {
    struct Case {
        std::string in, plain, form;
    };
    // In these rows the two forms differ only for a space, %20 against +; a real plus sign becomes
    // %2B in both.
    const Case cases[] = {
        {"AZaz09-_.~", "AZaz09-_.~", "AZaz09-_.~"},
        {"a b", "a%20b", "a+b"},
        {"a+b&c=d?e#f/g", "a%2Bb%26c%3Dd%3Fe%23f%2Fg", "a%2Bb%26c%3Dd%3Fe%23f%2Fg"},
        {"\xC3\xA9\n", "%C3%A9%0A", "%C3%A9%0A"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PercentEncoding::Encode(c.in), c.plain) << c.in;
        EXPECT_EQ(LinkOpener::FormEscape(c.in), c.form) << c.in;
    }
    EXPECT_EQ(ShareSheet::FileUrl("/a b/c%.png"), "file:///a%20b/c%25.png");
}

}  // namespace
}  // namespace blendrix
