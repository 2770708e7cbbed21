#pragma once

#include <optional>
#include <string>

namespace blendrix {

// The type each preference key of the game holds, for tools that write the store
// from outside (the prefs command): a value of the wrong type would read as the default.
class PreferenceKeys {
public:
    enum class Type { Int, Text };
    // Nothing for a key the game does not know.
    static std::optional<Type> TypeOf(const std::string& key);
};

}  // namespace blendrix
