#pragma once

#include <string>

#include "engine/picture/DecodedPicture.h"

namespace engine {

// Pictures made while the game runs (downloaded ones), kept under names a UIImage's
// `texture` can hold. The names carry PREFIX, so they never meet an asset path; the
// render backend asks Find for them. Main thread only.
class RuntimeTextures {
public:
    static constexpr const char* PREFIX = "runtime:";

    // A new name for `picture`; every call gets a fresh one.
    static std::string Add(DecodedPicture picture);
    // Null when there is no such picture (never added, or removed).
    static const DecodedPicture* Find(const std::string& name);
    static void Remove(const std::string& name);
    static bool IsRuntimeName(const std::string& name);
    static size_t Count();
};

}  // namespace engine
