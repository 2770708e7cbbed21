/*
 * Checks that an accepted diamond change reaches both the store and the listener, while a refused
 * one reaches neither and is logged. The fixture connects both before each test, and the recorder
 * keeps the changes in the order they were told.
 */
#include "data/Wallet.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/GameData.h"
#include "platform/MemoryPreferenceStore.h"
#include "support/EngineFixture.h"

using namespace blendrix;

namespace {

struct Recorder : WalletListener {
    std::vector<DiamondChange> changes;
    void OnDiamondsChanged(const DiamondChange& change) override { changes.push_back(change); }
};

class WalletTest : public EngineFixture {
protected:
    WalletTest() {
        GameData::UseStore(&store);
        Wallet::UseListener(&heard);
    }
    // Withdraws the pointer before the store member is destroyed.
    ~WalletTest() override { GameData::UseStore(nullptr); }

    MemoryPreferenceStore store;
    Recorder heard;
};

TEST_F(WalletTest, EveryChangeIsStoredThenToldWithItsReason) {
    Wallet::Credit(50, DiamondReason::VideoReward);
    EXPECT_TRUE(Wallet::Spend(120, DiamondReason::BoosterUse));
    ASSERT_EQ(heard.changes.size(), 2u);
    // An empty store starts at 150, so the steps are 150 + 50 = 200 and 200 - 120 = 80.
    EXPECT_EQ(heard.changes[0].before, 150);
    EXPECT_EQ(heard.changes[0].after, 200);
    EXPECT_EQ(heard.changes[0].reason, DiamondReason::VideoReward);
    EXPECT_EQ(heard.changes[1].after, 80);
    EXPECT_EQ(heard.changes[1].reason, DiamondReason::BoosterUse);
    EXPECT_EQ(store.GetInt("diamond", 0), 80);
}

TEST_F(WalletTest, RefusedChangesTakeNothingAndTellNobody) {
    store.SetInt("diamond", 40);
    EXPECT_FALSE(Wallet::Spend(41, DiamondReason::SkinPurchase));
    // Negative amounts are refused both ways; otherwise spending -5 would add diamonds.
    EXPECT_FALSE(Wallet::Spend(-5, DiamondReason::SkinPurchase));
    Wallet::Credit(-5, DiamondReason::ShareReward);
    EXPECT_EQ(Wallet::Balance(), 40);
    EXPECT_TRUE(heard.changes.empty());
    EXPECT_EQ(logged.size(), 3u) << "each refusal is logged";
    // Spending exactly the whole balance is allowed.
    EXPECT_TRUE(Wallet::Spend(40, DiamondReason::SkinPurchase));
    EXPECT_EQ(Wallet::Balance(), 0);
}

}  // namespace
