#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "presentation/SkinProperty.h"

namespace blendrix {

// Reads skins from JSON documents. A document that is not a skin is logged and
// skipped; a bad colour is logged and keeps its default.
class SkinLoader {
public:
    // Larger skin files are refused unread.
    static constexpr std::size_t MAX_FILE_BYTES = 1 << 20;

    static std::optional<SkinProperty> FromJson(const std::string& text, const std::string& origin);
    // Every *.json in `folder`, ordered by each skin's "order" field, then by file name.
    static std::vector<SkinProperty> LoadFolder(const std::string& folder);
};

}  // namespace blendrix
