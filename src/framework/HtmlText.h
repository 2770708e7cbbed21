#pragma once

#include <string>
#include <string_view>

namespace blendrix {

// Text put into the pages the game writes (the gallery, the balance lab's report): the
// characters that would start markup or end an attribute, as entities.
class HtmlText {
public:
    static std::string Escaped(std::string_view text);
};

}  // namespace blendrix
