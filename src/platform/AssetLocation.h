#pragma once

#include <string>

namespace blendrix {

// Where the skins and the synthesized sounds are. In order: $BLENDRIX_ASSETS (its
// "Musics" folder beside the skins); an installed game's share/blendrix next to the
// binary's bin/; the source and build trees a development build was made from.
struct AssetLocation {
    static constexpr const char* ASSETS_VARIABLE = "BLENDRIX_ASSETS";
    // From the binary's folder: <prefix>/bin/blendrix -> <prefix>/share/blendrix.
    static constexpr const char* INSTALLED_RELATIVE = "../share/blendrix";

    std::string assets;
    std::string musics;

    // `exePath` empty when unknown; `devAssets` and `devMusics` empty in a packaged build.
    static AssetLocation Resolve(const std::string& variable, const std::string& exePath,
                                 const std::string& devAssets, const std::string& devMusics);
    // From this process: the environment, /proc/self/exe and the build's folders.
    static AssetLocation Current();
};

}  // namespace blendrix
