#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace blendrix {

// Parses every JSON document that comes from outside the game (remote values, stored
// runs, skin files). The reader itself does not recurse, but copying, dumping and
// walking a value do: a document nested a hundred thousand levels deep would overflow
// the stack there. A document deeper than MAX_DEPTH is logged under `what`; it and
// anything that does not parse are answered with a discarded value.
class JsonReader {
public:
    // Our own documents nest three levels at most.
    static constexpr int MAX_DEPTH = 64;

    static nlohmann::json Parse(std::string_view text, const std::string& what);
    static nlohmann::ordered_json ParseOrdered(std::string_view text, const std::string& what);
};

}  // namespace blendrix
