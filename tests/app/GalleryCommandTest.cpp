#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <set>
#include <string>
#include <vector>

#include "app/GalleryShots.h"

namespace {

namespace fs = std::filesystem;

// A picture's pixels as RGBA words, empty when it cannot be read.
std::vector<uint32_t> Pixels(const fs::path& file) {
    std::vector<uint32_t> pixels;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr)
        return pixels;
    if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0)) {
        for (int y = 0; y < rgba->h; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch);
            pixels.insert(pixels.end(), row, row + rgba->w);
        }
        SDL_FreeSurface(rgba);
    }
    SDL_FreeSurface(loaded);
    return pixels;
}

// The pictures the index page shows, in its order.
std::vector<std::string> IndexedPictures(const fs::path& index) {
    std::ifstream in(index);
    std::stringstream text;
    text << in.rdbuf();
    const std::string html = text.str();
    std::vector<std::string> names;
    const std::string mark = "<img src=\"";
    for (size_t at = html.find(mark); at != std::string::npos; at = html.find(mark, at + 1)) {
        const size_t start = at + mark.size();
        names.push_back(html.substr(start, html.find('"', start) - start));
    }
    return names;
}

// A sample of the gallery, offscreen, one shot of each kind (an overlay with its buttons,
// a light skin on the board, an effect mid-flight, a picture the game writes itself, the
// update panel on the gallery's own store page, a full-screen ad): every picture the
// index lists is there, shows more than a flat field, and differs from the one before it
// (a shot that never reached its moment often repeats its neighbour). The whole gallery
// is `blendrix gallery OUTDIR`.
TEST(GalleryCommandTest, EveryIndexedPictureExistsShowsSomethingAndDiffersFromTheLast) {
    const std::vector<std::string> sample = {"game-over",      "skin-classic", "fx-gems-flying",
                                             "share-picture", "update-panel", "ad-rewarded"};
    const fs::path out =
        fs::temp_directory_path() / ("blendrix-gallery-" + std::to_string(getpid()));
    fs::remove_all(out);
    const std::string log = out.string() + ".log";
    // The games inherit this test's environment: its CTest entry turns the leak checker
    // off, and CMakeLists.txt says why.
    std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";
    command += BLENDRIX_EXE;
    command += " gallery ";
    command += out.string();
    command += " --only ";
    for (const std::string& name : sample)
        command += name + (&name == &sample.back() ? "" : ",");
    command += " --jobs 2 >/dev/null 2>";
    command += log;
    ASSERT_EQ(std::system(command.c_str()), 0) << "see " << log;

    const std::vector<std::string> names = IndexedPictures(out / "index.html");
    ASSERT_EQ(names.size(), sample.size()) << "the index lists other pictures than asked for";
    std::vector<uint32_t> previous;
    std::string previousName;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::vector<uint32_t> pixels = Pixels(out / name);
        ASSERT_FALSE(pixels.empty()) << "missing or unreadable";
        std::map<uint32_t, size_t> counts;
        size_t most = 0;
        for (uint32_t p : pixels)
            most = std::max(most, ++counts[p]);
        EXPECT_GT(counts.size(), 1u) << "a single colour";
        EXPECT_LT(most, pixels.size() * 99 / 100) << "nearly one flat field";
        EXPECT_NE(pixels, previous) << "the same picture as " << previousName;
        previous = pixels;
        previousName = name;
    }
    fs::remove_all(out);
    fs::remove(log);
}

// Two shots of one name would overwrite each other's picture.
TEST(GalleryCommandTest, EveryShotHasItsOwnFileNameAndACaption) {
    std::set<std::string> seen;
    for (const blendrix::GalleryShot& shot : blendrix::GalleryShots(BLENDRIX_ASSET_DIR "/skins")) {
        SCOPED_TRACE(shot.name);
        EXPECT_TRUE(seen.insert(shot.name).second) << "a second shot of this name";
        EXPECT_EQ(shot.name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_"),
                  std::string::npos);
        EXPECT_FALSE(shot.caption.empty());
    }
    EXPECT_GE(seen.size(), 40u) << "shots went missing from the table";
}

}  // namespace
