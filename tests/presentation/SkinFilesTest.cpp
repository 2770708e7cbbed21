/*
 * Checks colour measurements first, then uses them to judge the skin files in the asset folder.
 * DeltaE2000 and ToLab are compared with known values, so a later failure in the skin tests points
 * at a skin and not at the maths. ReadSkinFiles parses the folder's .json files one by one with
 * SkinLoader::FromJson and keeps the file name beside the result for the failure messages. The
 * last test reads the same folder through SkinLoader::LoadFolder and compares the two results.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "presentation/SkinLoader.h"
#include "presentation/SkinProperty.h"
#include "support/ColorContrast.h"
#include "support/ColorDifference.h"

using namespace blendrix;
using engine::Color;

namespace {

// Neighbouring values must be told apart at a glance, and numbers read on their tile.
constexpr double MIN_DELTA_E = 12.0;
constexpr double MIN_CONTRAST = 3.0;

// Pairs from Sharma, Wu and Dalal's CIEDE2000 test data, chosen to cover the hue
// wrap-around of the mean angle, neutral colours and the blue rotation term.
TEST(ColorDifference, MatchesPublishedCiede2000Pairs) {
    struct Case {
        int pair;
        Lab p, q;
        double expected;
    };
    const Case cases[] = {
        {1, {50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
        {4, {50, -1.3802, -84.2814}, {50, 0, -82.7485}, 1.0000},
        {7, {50, 0, 0}, {50, -1, 2}, 2.3669},
        {13, {50, 2.49, -0.001}, {50, -2.49, 0.0009}, 7.1792},
        {16, {50, 2.49, -0.001}, {50, -2.49, 0.0012}, 7.2195},
        {17, {50, -0.001, 2.49}, {50, 0.0009, -2.49}, 4.8045},
        {19, {50, -0.001, 2.49}, {50, 0.0011, -2.49}, 4.7461},
        {21, {50, 2.5, 0}, {73, 25, -18}, 27.1492},
        {24, {50, 2.5, 0}, {58, 24, 15}, 19.4535},
        {31, {61.2901, 3.7196, -5.3901}, {61.4292, 2.248, -4.962}, 1.8731},
        {33, {22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
        {35, {90.8027, -2.0831, 1.441}, {91.1528, -1.6435, 0.0447}, 1.4441},
        {38, {2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("pair " + std::to_string(c.pair));
        // The expected values carry four decimals, so 1e-4 is as tight as they allow.
        EXPECT_NEAR(DeltaE2000(c.p, c.q), c.expected, 1e-4);
        // Swapping the colours turns the sign of the hue difference, which must not change the
        // distance.
        EXPECT_NEAR(DeltaE2000(c.q, c.p), c.expected, 1e-4) << "symmetric";
    }
}

TEST(ColorDifference, ConvertsSrgbToLab) {
    struct Case {
        const char* hex;
        Lab expected;
    };
    const Case cases[] = {
        {"#FFFFFF", {100, 0, 0}},
        {"#000000", {0, 0, 0}},
        {"#FF0000", {53.2408, 80.0925, 67.2032}},
        {"#0000FF", {32.2970, 79.1875, -107.8602}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hex);
        const Lab lab = ToLab(Color::FromHex(c.hex));
        EXPECT_NEAR(lab.L, c.expected.L, 0.01);
        EXPECT_NEAR(lab.a, c.expected.a, 0.01);
        EXPECT_NEAR(lab.b, c.expected.b, 0.01);
    }
}

struct SkinFile {
    std::string file;
    SkinProperty skin;
};

// Directory iteration has no fixed order, so callers must not rely on positions in the result. A
// file that does not parse fails the running test but is left out of the list, and the remaining
// files are still read.
std::vector<SkinFile> ReadSkinFiles() {
    std::vector<SkinFile> out;
    for (const auto& f : std::filesystem::directory_iterator(BLENDRIX_ASSET_DIR "/skins")) {
        if (f.path().extension() != ".json")
            continue;
        const std::string name = f.path().filename().string();
        std::ifstream in(f.path());
        std::stringstream text;
        text << in.rdbuf();
        auto skin = SkinLoader::FromJson(text.str(), name);
        EXPECT_TRUE(skin.has_value()) << name << " does not load";
        if (skin)
            out.push_back({name, std::move(*skin)});
    }
    return out;
}

// Every shipped skin: complete, uniquely named, each value told apart from the
// next (indices wrap, so the last neighbours the first), from the rainbow block
// and from the board, and every number readable on its tile.
TEST(SkinFiles, EverySkinIsCompleteDistinctAndReadable) {
    const std::vector<SkinFile> files = ReadSkinFiles();
    // Without a lower bound an empty or misplaced folder would give no files, and the loop below
    // would pass without checking anything.
    ASSERT_GE(files.size(), 6u);
    std::set<std::string> ids;
    for (const SkinFile& f : files) {
        const SkinProperty& skin = f.skin;
        SCOPED_TRACE(f.file + " (" + skin.ID + ")");
        // insert() reports false in `second` when an earlier file already used this ID.
        EXPECT_TRUE(ids.insert(skin.ID).second) << "ID " << skin.ID << " is taken";
        // An assertion here ends the whole test, so files later in the list stay unchecked until
        // this one has its 13 colours.
        ASSERT_EQ(skin.blockColors.size(), 13u);
        EXPECT_FALSE(skin.rainbowStops.empty()) << "rainbow gradient";
        const size_t n = skin.blockColors.size();
        for (size_t i = 0; i < n; ++i) {
            SCOPED_TRACE("value " + std::to_string(i));
            const BlockColor& bc = skin.blockColors[i];
            // The digits are drawn in the skin's own white or black, not in pure ones, so contrast
            // is measured against those two fields.
            const Color number =
                bc.textColor == ColorOfTextOfBlock::White ? skin.white : skin.black;
            EXPECT_GE(Contrast(bc.bgColor, number), MIN_CONTRAST) << "number on its tile";
            // With 13 colours, i = 12 gives (12 + 1) % 13 = 0, which compares the last tile with
            // the first.
            const Color next = skin.blockColors[(i + 1) % n].bgColor;
            EXPECT_GE(DeltaE2000(bc.bgColor, next), MIN_DELTA_E) << "against the next value";
            EXPECT_GE(DeltaE2000(bc.bgColor, skin.infBlock.bgColor), MIN_DELTA_E)
                << "against the rainbow block";
            EXPECT_GE(DeltaE2000(bc.bgColor, skin.bgColor), MIN_DELTA_E) << "against the board";
        }
    }
    EXPECT_TRUE(ids.count("Default") == 1 && ids.count("Classic") == 1);
}

// The game loads every skin it ships, "Default" first and "Classic" next.
TEST(SkinFiles, FolderLoadsEverySkinInListOrder) {
    const std::vector<SkinFile> files = ReadSkinFiles();
    const std::vector<SkinProperty> skins = SkinLoader::LoadFolder(BLENDRIX_ASSET_DIR "/skins");
    // LoadFolder skips a bad skin without failing, so a smaller count than the direct reading
    // means that one was dropped.
    ASSERT_EQ(skins.size(), files.size());
    ASSERT_GE(skins.size(), 2u);
    EXPECT_EQ(skins[0].ID, "Default");
    EXPECT_EQ(skins[1].ID, "Classic");
}

}  // namespace
