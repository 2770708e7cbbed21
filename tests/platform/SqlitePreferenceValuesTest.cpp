/*
 * Checks what a preference store gives back after values, awkward keys and foreign rows have gone
 * through its database file. Most of the checks write through one store and read through a second
 * one opened on the same file, so the answers come from the file and not from the writer's memory.
 * OpenStore, the file path and the collected warnings come from the fixture, and a test that
 * expects quiet behaviour also checks that no warning was raised.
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

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveReopening) {
    const std::string runSave = "{\"blocks\":[[1,2],[3]],\n\"score\":1200}";
    {
        // The inner scope destroys this store before the next one opens.
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        store->SetInt("diamond", 150);
        store->SetInt("diamond", 730);  // overwrite in place
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetString("gameDataClassic", runSave);
        store->SetString("empty", "");
        store->SetInt("gone", 1);
        store->DeleteKey("gone");
        store->DeleteKey("never-there");
        EXPECT_FALSE(store->LastCallFailed());
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("diamond", 150), 730);
    EXPECT_EQ(store->GetInt("min", 0), INT_MIN);
    EXPECT_EQ(store->GetInt("max", 0), INT_MAX);
    EXPECT_EQ(store->GetString("gameDataClassic", ""), runSave);
    // A stored empty string is not a missing key: HasKey is true and the default is not used.
    EXPECT_TRUE(store->HasKey("empty"));
    EXPECT_EQ(store->GetString("empty", "default"), "");
    EXPECT_FALSE(store->HasKey("gone"));
    EXPECT_EQ(store->GetInt("gone", -1), -1);
    // List gives pairs ordered by key, with integers as decimal text, so 730 comes back as "730".
    // The deleted key has no row.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"diamond", "730"},
        {"empty", ""},
        {"gameDataClassic", runSave},
        {"max", std::to_string(INT_MAX)},
        {"min", std::to_string(INT_MIN)},
    };
    EXPECT_EQ(store->List(), expected);
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SqlitePreferenceStoreTest, ReadingAKeyAsTheOtherTypeGivesTheDefault) {
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    store->SetInt("number", 5);
    store->SetString("text", "5");
    // There is no conversion in either direction: the text "5" does not read as the integer 5.
    EXPECT_EQ(store->GetString("number", "d"), "d");
    EXPECT_EQ(store->GetInt("text", 7), 7);
    // A key changes type with the last write.
    store->SetString("number", "now text");
    EXPECT_EQ(store->GetInt("number", 9), 9);
    EXPECT_EQ(store->GetString("number", ""), "now text");
    EXPECT_TRUE(warnings.empty()) << "a type mismatch is a normal read";
}

TEST_F(SqlitePreferenceStoreTest, KeysAreStoredLiterally) {
    // The last three keys differ just by case or a trailing space, so folding or trimming would
    // merge them. The empty string is a valid key too.
    const std::vector<std::string> keys = {
        "it's",    "say \"hi\"", "x'); DROP TABLE prefs; --",
        "a;b;c",   "%_*",        "ключ",
        "猫の肌",  "🐱skin",      "",
        "diamond", "DIAMOND",    "diamond ",
    };
    {
        auto store = OpenStore();
        ASSERT_NE(store, nullptr);
        for (size_t i = 0; i < keys.size(); ++i)
            store->SetInt(keys[i], static_cast<int>(i));
    }
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(store->GetInt(keys[i], -1), static_cast<int>(i)) << "key [" << keys[i] << "]";
    // Twelve keys must give twelve rows; two keys sharing a row would make the list shorter.
    EXPECT_EQ(store->List().size(), keys.size());
    // "it" is what a key cut at its quote would leave, and "%" would match if lookups treated keys
    // as patterns.
    EXPECT_FALSE(store->HasKey("it"));
    EXPECT_FALSE(store->HasKey("%"));
}

TEST_F(SqlitePreferenceStoreTest, ValuesWrittenByAnotherToolThatAreNoIntReadAsDefault) {
    // Opened and dropped at once so that the prefs table exists before the raw INSERT.
    ASSERT_NE(OpenStore(), nullptr);
    // 1099511627776 is 2 to the 40th, a valid SQLite integer that does not fit a 32-bit int.
    RawExec(file,
            "INSERT INTO prefs VALUES ('huge', 1099511627776), ('real', 2.5),"
            " ('blob', x'00ff'), ('null', NULL)");
    auto store = OpenStore();
    ASSERT_NE(store, nullptr);
    for (const char* key : {"huge", "real", "blob", "null"}) {
        // Cleared for each key, so the count below is one warning for this key's GetInt alone.
        warnings.clear();
        EXPECT_EQ(store->GetInt(key, 150), 150) << key;
        EXPECT_EQ(warnings.size(), 1u) << key;
        EXPECT_EQ(store->GetString(key, "d"), "d") << key;
    }
}

}  // namespace
