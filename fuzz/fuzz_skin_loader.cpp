// A skin file as the loader reads it from the skins folder.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/Log.h"
#include "presentation/SkinLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (auto skin = blendrix::SkinLoader::FromJson(text, "fuzz.json")) {
        // A loaded skin must be one the game can use.
        if (skin->ID.empty() || skin->blockColors.empty())
            __builtin_trap();
    }
    return 0;
}
