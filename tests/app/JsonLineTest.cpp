/*
 * Holds JsonLine to the exact bytes of nlohmann's dump(), first for string escapes alone, then for
 * a whole nested object built through chained calls. Where the library would refuse a string, the
 * expected bytes are spelled out instead.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "app/JsonLine.h"

using blendrix::JsonLine;

namespace {

std::string String(const std::string& text) {
    std::string s;
    JsonLine::AppendString(s, text);
    return s;
}

// The dumps were written by nlohmann's dump(); the lines written now must not differ by a byte.
TEST(JsonLineTest, StringsAreEscapedAsTheJsonLibraryEscapesThem) {
    // The explicit lengths matter for "\0x": built from the bare literal, the string would end at
    // the zero byte and test nothing.
    for (const std::string& text :
         {std::string(""), std::string("Playing"), std::string("a\"b\\c"),
          std::string("tab\tnew\nline\r\b\f"), std::string("\x01\x1f\x7f", 3),
          std::string("\0x", 2), std::string("caf\xC3\xA9 \xE2\x97\x86 \xF0\x9F\x98\x80")}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(String(text), nlohmann::json(text).dump());
    }
    // Where the library would refuse (not UTF-8), a replacement character stands in.
    EXPECT_EQ(String("a\xFF"
                     "b\xC3"),
              "\"a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD\"");
}

TEST(JsonLineTest, NestedValuesAreSeparatedWithoutSpaces) {
    std::string text;
    JsonLine out(text);
    out.BeginObject();
    out.Key("board").BeginArray();
    out.BeginArray().Int(3).Null().EndArray();
    out.BeginArray().EndArray();
    out.EndArray();
    out.Key("queue").BeginObject().Key("n").Int(-12).Key("ok").Bool(true).EndObject();
    out.Key("y").Number(-2.5).Key("z").Number(0.0).Key("s").String("x");
    out.EndObject();
    // ordered_json keeps keys as inserted; plain json would sort "s" before "y". The 0.0 must come
    // out as "0.0", not "0".
    const nlohmann::ordered_json expected = {{"board", {{3, nullptr}, nlohmann::json::array()}},
                                             {"queue", {{"n", -12}, {"ok", true}}},
                                             {"y", -2.5},
                                             {"z", 0.0},
                                             {"s", "x"}};
    EXPECT_EQ(text, expected.dump());
}

}  // namespace
