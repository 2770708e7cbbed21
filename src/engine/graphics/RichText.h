#pragma once

#include <string_view>
#include <vector>

#include "engine/RenderBackend.h"

namespace engine {

// Splits a label into runs for the tags the game uses: `<size=70%>` .. `</size>`
// and `<sup>` .. `</sup>`. Other text, unknown tags included, stays as it is.
std::vector<TextRun> ParseRichText(std::string_view text);

}  // namespace engine
