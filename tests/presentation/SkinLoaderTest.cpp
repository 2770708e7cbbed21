/*
 * Checks that a broken skin costs only itself: SkinLoader::FromJson must give an empty result for
 * a bad document, and LoadFolder must still return the good skin lying among unusable files. The
 * JSON is put together by two helpers, so that a case can differ from an accepted skin in a single
 * place. The folder test writes real files to a temporary folder, loads it under a time limit and
 * reads the logged warnings.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "presentation/SkinLoader.h"
#include "support/ChildProcess.h"
#include "support/EngineFixture.h"

using namespace blendrix;

namespace {

// Gives a list of 13 rows, the one under test and twelve valid fillers, so only the first row can
// be at fault.
std::string Blocks(const std::string& first) {
    std::string list = "[" + first;
    for (int i = 1; i < 13; ++i)
        list += R"(,{"bgColor":"#203040","textColor":"White"})";
    return list + "]";
}

// The blocks text goes in unquoted and may be any JSON value; extra must bring its own trailing
// comma.
std::string Skin(const std::string& blocks, const std::string& extra = "") {
    return R"({"ID":"bad",)" + extra + R"("blockColors":)" + blocks + "}";
}

class SkinLoaderTest : public EngineFixture {};

// Every one of these once threw or crashed at launch; each must be skipped quietly.
TEST_F(SkinLoaderTest, BadSkinDocumentsAreSkipped) {
    const struct {
        const char* why;
        std::string doc;
    } cases[] = {
        {"textColor a number", Skin(Blocks(R"({"bgColor":"#102030","textColor":5})"))},
        {"textColor null", Skin(Blocks(R"({"bgColor":"#102030","textColor":null})"))},
        {"textColor a list", Skin(Blocks(R"({"bgColor":"#102030","textColor":["Black"]})"))},
        {"textColor unknown", Skin(Blocks(R"({"bgColor":"#102030","textColor":"Pink"})"))},
        {"ID a number", R"({"ID":7,"blockColors":)" + Blocks(R"({"bgColor":"#102030"})") + "}"},
        {"blockColors an object", Skin(R"({"bgColor":"#102030"})")},
        {"no block colour parses", Skin(R"([{"bgColor":12},{"bgColor":"red"},3])")},
        {"nested past the limit", std::string(100000, '[') + std::string(100000, ']')},
        {"deep inside a good skin",
         Skin(Blocks(R"({"bgColor":"#102030"})"),
              R"("skinSprites":)" + std::string(5000, '[') + std::string(5000, ']') + ",")},
        {"not JSON", "{\"ID\":"},
        {"a list", "[]"},
    };
    // In the textColor cases the other twelve rows are valid, so one bad row is enough to refuse
    // the whole skin. A row without textColor is accepted, as c.json in the next test shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_FALSE(SkinLoader::FromJson(c.doc, "bad.json").has_value());
    }
    // The same rows pass once the fault is taken out.
    EXPECT_TRUE(SkinLoader::FromJson(Skin(Blocks(R"({"bgColor":"#102030","textColor":"Black"})")),
                                     "good.json")
                    .has_value());
}

TEST_F(SkinLoaderTest, AFolderWithBadSkinsLoadsTheGoodOnes) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("blendrix-skins-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "a.json") << Skin(Blocks(R"({"bgColor":"#102030","textColor":5})"));
    std::ofstream(dir / "b.json") << std::string(200000, '{');
    std::ofstream(dir / "c.json") << R"({"ID":"good","order":1,"blockColors":)" +
                                         Blocks(R"({"bgColor":"#102030"})") + "}";
    // Not skins at all: the endless device, a pipe, a file past the cap, a folder. Each
    // is skipped unread, with a warning.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    // Opening a pipe for reading normally blocks until a writer comes, and none ever does here.
    ASSERT_EQ(mkfifo((dir / "pipe.json").c_str(), 0644), 0);
    // One byte over the cap, the smallest size that has to be refused.
    std::ofstream(dir / "huge.json") << std::string(SkinLoader::MAX_FILE_BYTES + 1, ' ');
    std::filesystem::create_directory(dir / "folder.json");
    // Reading the device to its end would take forever, hence the limit; the lambda folds all its
    // checks into the one bool it returns.
    const bool loaded = PassesWithin(20, [&] {
        logged.clear();
        const auto skins = SkinLoader::LoadFolder(dir.string());
        // The size is tested first, which keeps skins[0] from being read on an empty result.
        bool ok = skins.size() == 1 && skins[0].ID == "good";
        for (const char* skipped : {"zero.json", "pipe.json", "huge.json", "folder.json"}) {
            const std::string line = std::string("Skin ") + skipped + " is skipped";
            ok = ok && std::any_of(logged.begin(), logged.end(), [&](const std::string& l) {
                     return l.find(line) != std::string::npos;
                 });
        }
        return ok;
    });
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(loaded) << "the good skin alone, each other file skipped with a warning";
}

}  // namespace
