/*
 * Checks that JsonReader turns unacceptable text into a discarded document and does not throw, in
 * both its plain and its order-keeping form. The limit on nesting is tested with generated text on
 * either side of MAX_DEPTH.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "framework/JsonReader.h"
#include "support/EngineFixture.h"

using namespace blendrix;

namespace {

// Builds exactly `depth` containers, arrays at even levels and objects at odd ones, so both kinds
// count. Depth 3 gives [{"k":[1]}]. The closing loop runs backwards so that each bracket matches
// its opener.
std::string Nested(int depth, const std::string& inner = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += i % 2 ? R"({"k":)" : "[";
    text += inner;
    for (int i = depth - 1; i >= 0; --i)
        text += i % 2 ? "}" : "]";
    return text;
}

class JsonReaderTest : public EngineFixture {};

TEST_F(JsonReaderTest, NestingUpToTheLimitParsesAndDeeperIsDiscarded) {
    const struct {
        int depth;
        bool parses;
    } cases[] = {
        {1, true},
        {JsonReader::MAX_DEPTH, true},
        {JsonReader::MAX_DEPTH + 1, false},
        {100000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        const std::string text = Nested(c.depth);
        const nlohmann::json doc = JsonReader::Parse(text, "test document");
        EXPECT_EQ(!doc.is_discarded(), c.parses);
        const nlohmann::ordered_json ordered = JsonReader::ParseOrdered(text, "test document");
        EXPECT_EQ(!ordered.is_discarded(), c.parses);
        // The text has no spaces and one key per object, so a complete parse dumps back to the
        // identical string.
        if (c.parses) {
            EXPECT_EQ(doc.dump(), text);
        }
    }
}

TEST_F(JsonReaderTest, BadTextIsDiscardedAndGoodTextKeepsItsOrder) {
    // In turn: empty text, an unclosed object, a trailing comma, extra text after a complete
    // value, and a byte that is not valid UTF-8.
    for (const char* bad : {"", "{", "[1,]", "{\"a\":1} x", "\xff"})
        EXPECT_TRUE(JsonReader::Parse(bad, "test document").is_discarded()) << bad;
    // "z" comes before "a" on purpose: a plain nlohmann::json would sort the keys and dump "a"
    // first.
    EXPECT_EQ(JsonReader::ParseOrdered(R"({"z":1,"a":[{}]})", "test document").dump(),
              R"({"z":1,"a":[{}]})");
}

}  // namespace
