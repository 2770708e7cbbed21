/*
 * Runs the prefs command as a caller would, with an argument list, a data folder and two streams,
 * then opens the same store as the game does to see which types were kept. Exit status 0 means
 * done, 1 means that a key or a usable store was missing, and 2 means that the arguments were
 * refused. The fixture supplies the temporary folder, the path of the preference file and
 * OpenStore. Commands share no state except the file on disk, so the order of steps on one folder
 * matters.
 */
#include "platform/SqlitePreferenceFixture.h"

using blendrix::SqliteLeaderboardClient;
using blendrix::SqlitePreferenceStore;
using prefsfixture::RawExec;
using prefsfixture::SqlitePreferenceStoreTest;
using prefsfixture::TempDir;
using prefsfixture::WriteBytes;
namespace fs = std::filesystem;

namespace {

class PrefsCommandTest : public SqlitePreferenceStoreTest {};

// One step after another on the same data folder.
TEST_F(PrefsCommandTest, StepsOnOneFolder) {
    struct Step {
        std::vector<std::string> args;
        int status;
        // Compared exactly, whereas errContains is searched for within the error text. An empty
        // errContains demands that nothing at all was written there.
        std::string out;
        std::string errContains;
    };
    const std::string usage = "usage: blendrix prefs";
    // Each step depends on those before it, so a new one can change later results. The listing is
    // in byte order, which puts "Hammer" before "big", and it has no ratio because that was
    // deleted. An empty value still gets its tab.
    const Step steps[] = {
        {{"list"}, 0, "", ""},
        {{"get", "diamond"}, 1, "", "no preference named 'diamond'"},
        {{"set", "diamond", "500"}, 0, "", ""},
        {{"set", "Hammer", "-1"}, 0, "", ""},
        {{"set", "currentSkin", "Neon Cat"}, 0, "", ""},
        {{"set", "ratio", "1.5"}, 0, "", ""},
        {{"set", "big", "2147483648"}, 0, "", ""},
        {{"set", "gameDataTime", ""}, 0, "", ""},
        {{"get", "diamond"}, 0, "500\n", ""},
        {{"get", "currentSkin"}, 0, "Neon Cat\n", ""},
        {{"delete", "ratio"}, 0, "", ""},
        {{"delete", "ratio"}, 1, "", "no preference named 'ratio'"},
        {{"list"},
         0,
         "Hammer\t-1\nbig\t2147483648\ncurrentSkin\tNeon Cat\ndiamond\t500\ngameDataTime\t\n",
         ""},
        {{}, 2, "", usage},
        {{"frobnicate"}, 2, "", usage},
        {{"list", "extra"}, 2, "", usage},
        {{"get"}, 2, "", usage},
        {{"set", "diamond"}, 2, "", usage},
        {{"delete", "a", "b"}, 2, "", usage},
    };
    for (const Step& s : steps) {
        std::string line;
        for (const auto& a : s.args)
            line += a + " ";
        SCOPED_TRACE("prefs " + line);
        std::ostringstream out, err;
        EXPECT_EQ(blendrix::RunPrefsCommand(s.args, dir.path, out, err), s.status);
        EXPECT_EQ(out.str(), s.out);
        if (s.errContains.empty()) {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_NE(err.str().find(s.errContains), std::string::npos) << err.str();
        }
    }
    // The game reads the same file with the types the command chose.
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    // The fallback of 150 differs from the stored 500, so a lost key cannot pass unnoticed.
    EXPECT_EQ(store->GetInt("diamond", 150), 500);
    EXPECT_EQ(store->GetInt("Hammer", 0), -1);
    // 2147483648 is one more than a 32-bit signed integer can hold, so the value was kept as text.
    EXPECT_EQ(store->GetString("big", ""), "2147483648");
    // GetString would give an empty text for a missing key with an empty fallback too, so the test
    // asks for the key itself.
    EXPECT_TRUE(store->HasKey("gameDataTime"));
    EXPECT_EQ(file, blendrix::PreferenceFilePath(dir.path));
}

TEST_F(PrefsCommandTest, WithoutAUsableStoreItFails) {
    // The file exists but is no SQLite database, so it must be reported as unusable and not listed
    // as empty.
    WriteBytes(file, "not a database at all, just text");
    std::ostringstream out, err;
    EXPECT_EQ(blendrix::RunPrefsCommand({"list"}, dir.path, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("cannot open preferences at"), std::string::npos) << err.str();
}

// Reading leaves no trace; writing makes the folder the way the game does.
TEST_F(PrefsCommandTest, OnlySetCreatesTheFolderAndTheFile) {
    // Two levels are missing. Looking for the upper one afterwards also catches a command that
    // made only part of the path.
    const std::string folder = dir.File("new/data");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list"}, {"get", "diamond"}, {"delete", "diamond"}}) {
        std::ostringstream out, err;
        // The status is ignored because it differs: listing an absent store succeeds, while
        // getting or deleting a key there does not.
        blendrix::RunPrefsCommand(args, folder, out, err);
        EXPECT_FALSE(fs::exists(dir.File("new"))) << args[0];
    }
    std::ostringstream out, err;
    EXPECT_EQ(blendrix::RunPrefsCommand({"list"}, folder, out, err), 0) << "nothing stored yet";
    EXPECT_EQ(blendrix::RunPrefsCommand({"set", "diamond", "9"}, folder, out, err), 0);
    EXPECT_TRUE(fs::exists(blendrix::PreferenceFilePath(folder)));
    EXPECT_EQ(blendrix::RunPrefsCommand({"list"}, "", out, err), 2) << "a folder with no name";
}

// Known keys take the type the game reads; unknown keys keep the value's shape.
TEST_F(PrefsCommandTest, KnownKeysRefuseValuesOfTheWrongType) {
    // The key decides before the value does: currentSkin keeps "5" as text although it looks like
    // a number, while diamond refuses 1.5 and also 99999999999, which exceeds 2147483647. The
    // unknown key someday becomes a number because its value looks like one.
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"set", "diamond", "1.5"}, 2},
        {{"set", "diamond", "99999999999"}, 2},
        {{"set", "diamond", "many"}, 2},
        {{"set", "unlockedSkinNeon", "yes"}, 2},
        {{"set", "11", "x"}, 2},
        {{"set", "diamond", "-5"}, 0},
        {{"set", "unlockedSkinNeon", "-1"}, 0},
        {{"set", "currentSkin", "5"}, 0},
        {{"set", "gameDataClassic", "12"}, 0},
        {{"set", "someday", "7"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1] + " " + c.args[2]);
        std::ostringstream out, err;
        EXPECT_EQ(blendrix::RunPrefsCommand(c.args, dir.path, out, err), c.status);
        // Wrong arguments also give status 2, so the message is checked to show that the value was
        // the reason.
        if (c.status == 2) {
            EXPECT_NE(err.str().find("holds a whole number"), std::string::npos) << err.str();
        }
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("diamond", 150), -5);
    EXPECT_EQ(store->GetInt("unlockedSkinNeon", 0), -1);
    EXPECT_EQ(store->GetString("currentSkin", ""), "5") << "stored as text, as the game reads it";
    EXPECT_EQ(store->GetString("gameDataClassic", ""), "12");
    EXPECT_EQ(store->GetInt("someday", 0), 7);
}

}  // namespace
