#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace blendrix {

// Writes one line of JSON straight into a string, byte for byte as nlohmann's dump()
// with no indent writes the same document: no spaces, strings escaped alike, numbers
// in its form ("1.0", "-0.25", "1e+20"), non-finite numbers as null. For output that is
// built once and printed, where a document tree would only be made to be thrown away.
class JsonLine {
public:
    explicit JsonLine(std::string& out) : out(out) {}

    JsonLine& BeginObject();
    JsonLine& EndObject();
    JsonLine& BeginArray();
    JsonLine& EndArray();
    // The name of the next member of the object being written.
    JsonLine& Key(std::string_view name);
    JsonLine& String(std::string_view text);
    JsonLine& Int(long long value);
    JsonLine& Number(double value);
    JsonLine& Bool(bool value);
    JsonLine& Null();

    // `text` as a JSON string, quotes included; bytes that are not UTF-8 become U+FFFD.
    static void AppendString(std::string& to, std::string_view text);
    static void AppendNumber(std::string& to, double value);

private:
    void BeforeValue();

    std::string& out;
    std::vector<bool> firstInside;  // per open object or array: nothing written in it yet
    bool afterKey = false;
};

}  // namespace blendrix
