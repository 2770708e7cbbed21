#pragma once

#include <cstdint>
#include <string>

namespace blendrix {

// Where a remote-configuration value came from.
enum class ValueSource { Static, Default, Remote };

// One remote-configuration value: its stored text plus views that convert the text
// the way remote-configuration services do. The views never throw: text that does not
// convert answers 0 / false.
class RemoteValue {
public:
    RemoteValue() = default;
    explicit RemoteValue(std::string text, ValueSource source = ValueSource::Default);

    // Typed defaults, stored as their text ("300", "0.2", "false").
    static RemoteValue FromLong(int64_t value);
    static RemoteValue FromDouble(double value);
    static RemoteValue FromBool(bool value);
    static RemoteValue FromString(std::string value);

    // Integer text, or decimal text truncated toward zero; surrounding blanks are ignored.
    int64_t LongValue() const;
    // "true", "1", "yes", "on" in any case.
    bool BooleanValue() const;
    // Finite decimal text only.
    double DoubleValue() const;
    const std::string& StringValue() const { return text; }
    // False when the text is a number too large for LongValue / DoubleValue: such a
    // value is not the 0 those views answer, and the caller keeps its default instead.
    bool FitsLong() const;
    bool FitsDouble() const;
    ValueSource Source() const { return source; }

private:
    std::string text;
    ValueSource source = ValueSource::Static;
};

}  // namespace blendrix
