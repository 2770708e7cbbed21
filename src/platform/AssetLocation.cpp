#include "platform/AssetLocation.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace blendrix {

namespace fs = std::filesystem;

namespace {
AssetLocation Beside(const fs::path& assets) {
    return {assets.string(), (assets / "Musics").string()};
}

// The folder an installed binary's assets sit in, normalised so that logs read well.
fs::path InstalledFolder(const std::string& exePath) {
    return (fs::path(exePath).parent_path() / AssetLocation::INSTALLED_RELATIVE).lexically_normal();
}
}  // namespace

AssetLocation AssetLocation::Resolve(const std::string& variable, const std::string& exePath,
                                     const std::string& devAssets, const std::string& devMusics) {
    if (!variable.empty())
        return Beside(variable);
    std::error_code ec;
    if (!exePath.empty()) {
        const fs::path installed = InstalledFolder(exePath);
        if (fs::is_directory(installed / "skins", ec))
            return Beside(installed);
    }
    if (!devAssets.empty())
        return {devAssets,
                devMusics.empty() ? (fs::path(devAssets) / "Musics").string() : devMusics};
    // Nothing found: name the installed place, so the warning about missing skins says
    // where they were looked for.
    if (!exePath.empty())
        return Beside(InstalledFolder(exePath));
    return Beside("assets");
}

AssetLocation AssetLocation::Current() {
    const char* variable = std::getenv(ASSETS_VARIABLE);
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return Resolve(variable != nullptr ? variable : "", ec ? std::string() : exe.string(),
                   BLENDRIX_ASSET_DIR, BLENDRIX_MUSIC_DIR);
}

}  // namespace blendrix
