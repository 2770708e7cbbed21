/*
 * Appends JSON text to a caller's string as the calls arrive, without building a tree. Each value
 * or key first passes through BeforeValue, which decides on a comma from a stack with one flag for
 * each open container. Key leaves a mark so that the value after it gets no comma. Calls must come
 * in document order, with each Begin matched by its own End, as nothing here checks the nesting.
 */
#include "app/JsonLine.h"

#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace blendrix {

namespace {
// The length of the UTF-8 sequence starting at `s[0]`, or 0 when it is not one.
size_t Utf8Length(std::string_view s) {
    // `s` must not be empty. The lead byte sets the length and the smallest code point that needs
    // it; C3 A9 is two bytes long and decodes to 0xE9.
    const auto b = static_cast<unsigned char>(s[0]);
    size_t n = 0;
    unsigned int min = 0;
    if (b < 0x80)
        return 1;
    if ((b & 0xE0) == 0xC0) {
        n = 2;
        min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
        n = 3;
        min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
        n = 4;
        min = 0x10000;
    } else {
        return 0;
    }
    if (s.size() < n)
        return 0;
    // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    unsigned int cp = b & (0x7F >> n);
    for (size_t i = 1; i < n; ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    const bool surrogate = cp >= 0xD800 && cp <= 0xDFFF;
    // The minimum refuses overlong forms: C0 80 decodes to 0, below 0x80. Surrogates and values
    // past 0x10FFFF are refused too.
    return cp < min || cp > 0x10FFFF || surrogate ? 0 : n;
}
}  // namespace

void JsonLine::AppendString(std::string& to, std::string_view text) {
    to.push_back('"');
    while (!text.empty()) {
        const char c = text[0];
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                to += "\\\"";
                break;
            case '\\':
                to += "\\\\";
                break;
            case '\b':
                to += "\\b";
                break;
            case '\f':
                to += "\\f";
                break;
            case '\n':
                to += "\\n";
                break;
            case '\r':
                to += "\\r";
                break;
            case '\t':
                to += "\\t";
                break;
            default:
                if (u < 0x20) {
                    char escaped[8];
                    // The escape takes six characters and a terminator, which fits in eight bytes.
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
                    to += escaped;
                } else if (u >= 0x80) {
                    const size_t n = Utf8Length(text);
                    if (n == 0) {
                        to += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no character
                        // Only one byte is dropped, so reading resumes at the next one. A cut-off
                        // E2 82 gives two replacement characters.
                        text.remove_prefix(1);
                    } else {
                        to.append(text.substr(0, n));
                        text.remove_prefix(n);
                    }
                    // Goes on with the outer loop, since the bytes are already removed and the
                    // removal below would drop one more.
                    continue;
                } else {
                    to.push_back(c);
                }
        }
        text.remove_prefix(1);
    }
    to.push_back('"');
}

void JsonLine::AppendNumber(std::string& to, double value) {
    // The library's own number writer: its digits are not always the shortest, and the
    // lines must not differ from what it wrote by a byte.
    to += nlohmann::json(value).dump();
}

// For {"a":1,"b":2}, Key("a") clears the object's first flag, the 1 uses up afterKey, and Key("b")
// finds the flag cleared and writes the comma. At the top level the stack is empty and no comma is
// written.
void JsonLine::BeforeValue() {
    if (afterKey) {
        afterKey = false;
        return;
    }
    if (!firstInside.empty()) {
        if (!firstInside.back())
            out.push_back(',');
        firstInside.back() = false;
    }
}

JsonLine& JsonLine::BeginObject() {
    BeforeValue();
    out.push_back('{');
    firstInside.push_back(true);
    return *this;
}

// The parent's flag needs no change, as BeginObject cleared it before pushing its own. The stack
// must not be empty here.
JsonLine& JsonLine::EndObject() {
    out.push_back('}');
    firstInside.pop_back();
    return *this;
}

JsonLine& JsonLine::BeginArray() {
    BeforeValue();
    out.push_back('[');
    firstInside.push_back(true);
    return *this;
}

JsonLine& JsonLine::EndArray() {
    out.push_back(']');
    firstInside.pop_back();
    return *this;
}

JsonLine& JsonLine::Key(std::string_view name) {
    BeforeValue();
    AppendString(out, name);
    out.push_back(':');
    afterKey = true;
    return *this;
}

JsonLine& JsonLine::String(std::string_view text) {
    BeforeValue();
    AppendString(out, text);
    return *this;
}

JsonLine& JsonLine::Int(long long value) {
    BeforeValue();
    // The longest long long takes 20 characters with its sign, so the conversion always fits.
    // to_chars writes no terminator, hence the append by length.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
    return *this;
}

JsonLine& JsonLine::Number(double value) {
    BeforeValue();
    AppendNumber(out, value);
    return *this;
}

JsonLine& JsonLine::Bool(bool value) {
    BeforeValue();
    out += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::Null() {
    BeforeValue();
    out += "null";
    return *this;
}

}  // namespace blendrix
