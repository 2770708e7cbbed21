/*
 * Checks the order in which the folders for assets and music are chosen. A given variable comes
 * first, then an installation found from the path of the executable, then the trees of the build,
 * and the installed place again when there are none. Most cases pass these as plain strings, with
 * a temporary prefix as the installation.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/AssetLocation.h"

using namespace blendrix;
namespace fs = std::filesystem;

namespace {

// A prefix laid out as the package installs it: bin/blendrix and share/blendrix/skins.
class AssetLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart; what an earlier one
        // with the same id left is cleared first.
        prefix = fs::temp_directory_path() / ("blendrix-assets-" + std::to_string(getpid()));
        fs::remove_all(prefix);
        fs::create_directories(prefix / "bin");
        // Just a path: no executable is created, as its location is all that counts.
        exe = (prefix / "bin" / "blendrix").string();
    }
    void TearDown() override { fs::remove_all(prefix); }
    // The skins folder is what marks an installation.
    void Install() { fs::create_directories(prefix / "share" / "blendrix" / "skins"); }
    std::string Share() const { return (prefix / "share" / "blendrix").string(); }

    fs::path prefix;
    std::string exe;
};

TEST_F(AssetLocationTest, InstalledLayoutWinsOverTheBuildTree) {
    Install();
    const AssetLocation found = AssetLocation::Resolve("", exe, "/src/assets", "/build/Musics");
    EXPECT_EQ(found.assets, Share());
    EXPECT_EQ(found.musics, Share() + "/Musics");
}

TEST_F(AssetLocationTest, VariableWinsOverEverything) {
    Install();
    const AssetLocation found =
        AssetLocation::Resolve("/opt/x", exe, "/src/assets", "/build/Musics");
    EXPECT_EQ(found.assets, "/opt/x");
    EXPECT_EQ(found.musics, "/opt/x/Musics");
}

TEST_F(AssetLocationTest, DevelopmentBuildUsesItsTrees) {
    // A share/blendrix without skins is not an installation.
    fs::create_directories(prefix / "share" / "blendrix");
    // An empty path stands for an executable whose place is not known.
    for (const std::string& path : {exe, std::string()}) {
        const AssetLocation found =
            AssetLocation::Resolve("", path, "/src/assets", "/build/Musics");
        EXPECT_EQ(found.assets, "/src/assets") << path;
        EXPECT_EQ(found.musics, "/build/Musics") << path;
    }
}

TEST_F(AssetLocationTest, PackagedBuildOutsideItsInstallationNamesTheInstalledPlace) {
    const AssetLocation found = AssetLocation::Resolve("", exe, "", "");
    EXPECT_EQ(found.assets, Share());
    EXPECT_EQ(found.musics, Share() + "/Musics");
}

TEST(AssetLocationCurrentTest, ThisBuildFindsItsSkins) {
    const std::string assets = AssetLocation::Current().assets;
    EXPECT_TRUE(fs::is_directory(assets + "/skins")) << assets;
}

}  // namespace
