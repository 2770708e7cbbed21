/*
 * Checks how SkinManager picks the current skin, takes prices from a JSON text, answers colour
 * queries for block values and chooses the list position to snap to. Settings that the manager
 * should find at start are written to the store before Open(), while prices and new marks are
 * applied to the running game. Expected colours and IDs are mostly read from the loaded skins, so
 * the tests do not repeat the asset files.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/GameData.h"
#include "presentation/SkinManager.h"
#include "support/GameFixture.h"

using namespace blendrix;

namespace {

class SkinManagerTest : public GameFixture {
protected:
    SkinManager& skins() { return *SkinManager::instance(); }
    // The result of GetSkinByID is dereferenced unchecked, so `id` must belong to a loaded skin.
    int Price(const std::string& id) { return SkinManager::GetSkinByID(id)->dimondToUnlock; }
};

TEST_F(SkinManagerTest, MissingCurrentSkinFallsBackToTheFirstAndKeepsTheStoredValue) {
    store.SetString("currentSkin", "Gone");
    Open();
    EXPECT_EQ(SkinManager::CurrentSkinProperty().ID, skins().skinProperties.front().ID);
    EXPECT_EQ(SkinManager::CurrentSkinIndex(), 0);
    EXPECT_EQ(store.GetString("currentSkin", ""), "Gone");
}

TEST_F(SkinManagerTest, PricesFromTheRemoteDocument) {
    Open();
    struct Case {
        std::string document;
        int defaultPrice, oceanPrice, classicPrice;
        bool warned;
    };
    // A refused document sets all three prices to 1000, whichever entry was wrong. In an accepted
    // one a skin that is not named costs 0, as Classic does in the second row. The value -1 is
    // accepted but -7 is not, and 99999999999 does not fit a 32-bit int. The rows share one
    // manager, so the third also shows that the prices of the second are replaced.
    const Case cases[] = {
        {"", 1000, 1000, 1000, false},
        {R"({"Ocean": 300, "Default": -1})", -1, 300, 0, false},
        {"[1, 2]", 1000, 1000, 1000, true},
        {"not json", 1000, 1000, 1000, true},
        {R"({"Ocean": 2.5})", 1000, 1000, 1000, true},
        {R"({"Ocean": "300"})", 1000, 1000, 1000, true},
        {R"({"Ocean": -7})", 1000, 1000, 1000, true},
        {R"({"Ocean": 99999999999})", 1000, 1000, 1000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Drops the messages of the previous row, so that `warned` speaks for this document alone.
        logged.clear();
        skins().ApplyPrice(c.document);
        EXPECT_EQ(Price("Default"), c.defaultPrice);
        EXPECT_EQ(Price("Ocean"), c.oceanPrice);
        EXPECT_EQ(Price("Classic"), c.classicPrice);
        EXPECT_EQ(!logged.empty(), c.warned);
    }
}

TEST_F(SkinManagerTest, BlockColoursWrapAndTheRainbowTextIsWhite) {
    Open();
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    ASSERT_EQ(skin.blockColors.size(), 13u);
    // Value 13 wraps to 13 % 13 = 0, while -1 in the next lines selects the rainbow block instead
    // of wrapping backwards.
    EXPECT_EQ(SkinManager::GetBlockColor(13), skin.blockColors[0].bgColor);
    EXPECT_EQ(SkinManager::GetBlockColor(-1), skin.infBlock.bgColor);
    EXPECT_EQ(SkinManager::GetTextBlockColor(-1), skin.white);
}

TEST_F(SkinManagerTest, SnapTargetIsTheFirstNewSkinElseTheCurrentOne) {
    store.SetString("currentSkin", "Ocean");
    Open();
    const int ocean = SkinManager::CurrentSkinIndex();
    EXPECT_EQ(SkinManager::GetIndexToSnap(), ocean);
    EXPECT_EQ(SkinManager::IsSomethingNew(), 0);
    const std::string later = skins().skinProperties[4].ID, earlier = skins().skinProperties[2].ID;
    // The later skin is marked first on purpose: the answer 2 then shows that list order decides,
    // not the order of marking.
    GameData::MarkSkinAsNew(later);
    GameData::MarkSkinAsNew(earlier);
    EXPECT_EQ(SkinManager::GetIndexToSnap(), 2);
    EXPECT_EQ(SkinManager::IsSomethingNew(), 2);
}

}  // namespace
