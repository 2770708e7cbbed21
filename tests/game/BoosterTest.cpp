/*
 * Exercises the two boosters, one that removes a block and one that swaps two, from arming to
 * payment. A use is armed by a game call or button click, a block is picked with pointer events,
 * and after a wait the board, balance, price and state are read back. Free uses are spent before
 * diamonds, and the price climbs with paid uses inside a run. Merges also charge the boosters, and
 * a full charge becomes a free use. The waits matter because a strike takes time to finish before
 * the game returns to Playing.
 */
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/Wallet.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "presentation/BoosterAnimHelper.h"
#include "presentation/ButtonHammer.h"
#include "presentation/ButtonSpanner.h"
#include "presentation/ToolAnimation.h"
#include "screens/StateManager.h"
#include "support/GameFixture.h"

using blendrix::Block;
using blendrix::BoosterKind;
using blendrix::GameData;
using blendrix::SoundName;
using blendrix::State;
using blendrix::Wallet;

namespace {

class BoosterTest : public GameFixture {
protected:
    void SetUp() override {
        Open();
        StartPlaying();
    }
    // A press and release on the block's picture, as a finger would pick it.
    void Pick(const Block* b) {
        // The pointer works in screen space, so the block's world position is converted through
        // the main camera first. It is read at the moment of the pick, so a block that has moved
        // is still hit.
        const engine::Vec2 p =
            engine::Camera::main()->WorldToScreenPoint(b->transform().position());
        eng->input.QueuePointer(engine::PointerPhase::Down, p);
        // Press and release get a frame each, so the game sees them as two separate steps.
        Frames(1);
        eng->input.QueuePointer(engine::PointerPhase::Up, p);
        Frames(1);
    }
    blendrix::ButtonHammer& hammer() { return *gm().Parts().buttonHammer; }
    blendrix::ButtonSpanner& spanner() { return *gm().Parts().buttonSpanner; }
    bool Selected(const Block* b) {
        // Being active isn't enough: the frame must also be more than half opaque, so one that has
        // faded out counts as unselected. Tests wait 0.3 s after a pick before asking.
        return b->blockSelection->gameObject().activeSelf() && b->blockSelection->color.a > 0.5f;
    }
    // Arms the hammer, smashes `b` and waits for the board to settle.
    void Smash(Block* b) {
        // Arming works as a toggle, so this must start from Playing; with the hammer already armed
        // the call would disarm it. A failed assertion here leaves only this helper, and the
        // calling test goes on.
        ASSERT_EQ(gm().UseBoosterRemove(), "");
        Pick(b);
        Wait(3);
    }
};

TEST_F(BoosterTest, RefusesDuringAChainAndTheOtherButtonWhileArmed) {
    Put(0, 0, 3);
    SetCurrent(3);
    Tap(0);  // lands and merges: the chain runs
    EXPECT_EQ(gm().UseBoosterRemove(), "Please try later");
    EXPECT_EQ(gm().UseBoosterSwap(), "Please try later");
    EXPECT_EQ(gm().GameState(), State::Playing);
    // Once the chain has run out, the same calls are accepted again.
    Wait(3);

    EXPECT_EQ(gm().UseBoosterRemove(), "");
    EXPECT_EQ(gm().GameState(), State::UseBoosterRemove);
    EXPECT_TRUE(blendrix::BoosterAnimHelper::IsCoverUp());
    EXPECT_EQ(gm().UseBoosterSwap(), "Please try later");
    EXPECT_EQ(gm().GameState(), State::UseBoosterRemove);
    // A second tap on the same button leaves.
    EXPECT_EQ(gm().UseBoosterRemove(), "");
    EXPECT_EQ(gm().GameState(), State::Playing);
    // The state is back to Playing at once, but the cover gets half a second to go away.
    Wait(0.5);
    EXPECT_FALSE(blendrix::BoosterAnimHelper::IsCoverUp());
}

TEST_F(BoosterTest, EmptyPartOfAColumnKeepsTheBoosterArmed) {
    Put(1, 0, 2);
    ASSERT_EQ(gm().UseBoosterRemove(), "");
    // The tap lands in a column that has a block, yet misses the block itself. A miss neither
    // spends the booster nor disarms it, so leaving takes an explicit CancelBooster.
    Tap(1);  // the column's centre, far below its one block
    Wait(1);
    EXPECT_EQ(gm().GameState(), State::UseBoosterRemove);
    EXPECT_EQ(Column(1), std::vector<int>{2});
    gm().CancelBooster();
    EXPECT_EQ(gm().GameState(), State::Playing);
}

TEST_F(BoosterTest, SwapPickTwiceUnselectsAndLeavingDropsTheFrame) {
    Block* a = Put(0, 0, 2);
    Put(1, 0, 5);
    ASSERT_EQ(gm().UseBoosterSwap(), "");
    Pick(a);
    Wait(0.3);
    EXPECT_EQ(gm().GameState(), State::UseBoosterSwap01);
    EXPECT_TRUE(Selected(a));
    Pick(a);  // the same block again: pick anew
    Wait(0.3);
    EXPECT_EQ(gm().GameState(), State::UseBoosterSwap);
    // The remembered first pick must be cleared along with the frame, or the next pick would be
    // taken as the second half of a swap.
    EXPECT_EQ(gm().SwapPick(), nullptr);
    EXPECT_FALSE(Selected(a));

    Pick(a);
    Wait(0.3);
    ASSERT_EQ(gm().GameState(), State::UseBoosterSwap01);
    EXPECT_EQ(gm().UseBoosterSwap(), "");  // leave after the first pick
    Wait(0.3);
    EXPECT_EQ(gm().GameState(), State::Playing);
    EXPECT_FALSE(Selected(a));
    EXPECT_EQ(gm().SwapPick(), nullptr);
}

TEST_F(BoosterTest, FreeHammersFirstThenRisingPrices) {
    store.SetInt("Hammer", 2);
    store.SetInt("diamond", 1000);
    // The store was written directly, so the button is told to refresh its count.
    hammer().UpdateQuanlityText();
    // The two free hammers leave 1000 untouched. The third smash costs 50 and the fourth 60: 1000
    // - 50 = 950, 950 - 60 = 890. The next one would cost 70.
    const int expected[] = {1000, 1000, 950, 890};  // balance after each of four smashes
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Put(0, 0, 3 + (i % 2));  // different values: nothing merges afterwards
        Smash(gm().BlockAt(0, 0));
        EXPECT_EQ(Column(0), std::vector<int>{});
        EXPECT_EQ(Wallet::Balance(), expected[i]);
        EXPECT_EQ(gm().GameState(), State::Playing);
        EXPECT_FALSE(gm().IsDoingAnimShoot());
    }
    EXPECT_EQ(GameData::GetHammer(), 0);
    // Free uses don't count towards the price: four smashes, but just two paid ones.
    EXPECT_EQ(gm().Run().PaidUses(blendrix::BoosterKind::Hammer), 2);
    EXPECT_EQ(gm().BoosterPrice(BoosterKind::Hammer), 70);
    EXPECT_EQ(hammer().txtPrice->text, "70");
    EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), SoundName::HAMMER), 4);
}

TEST_F(BoosterTest, PayingExactlyThePriceLeavesZero) {
    // The boundary case: a balance equal to the price is enough, 50 - 50 = 0. The purchase still
    // raises the next price to 60.
    store.SetInt("diamond", 50);
    Put(2, 0, 4);
    Smash(gm().BlockAt(2, 0));
    EXPECT_EQ(Wallet::Balance(), 0);
    EXPECT_EQ(gm().BoosterPrice(BoosterKind::Hammer), 60);
}

TEST_F(BoosterTest, HammerCollectsTheDiamondAndTheGapCloses) {
    Put(0, 0, 2);
    Block* gem = Put(0, 1, 4);
    Put(0, 2, 6);
    ASSERT_TRUE(gm().PlaceDiamond(0, 1));
    Smash(gem);
    EXPECT_FALSE(gm().Run().HasDiamondOnBoard());
    // The 6 moves up from row 2 into the freed row 1. It differs from the 2 above it, so closing
    // the gap starts no merge.
    EXPECT_EQ(Column(0), (std::vector<int>{2, 6}));
    // 150 + the collected diamond - the price.
    EXPECT_EQ(Wallet::Balance(), 150 + 1 - 50);
}

TEST_F(BoosterTest, SwapCarriesTheDiamondAndExchangesValues) {
    Block* a = Put(0, 0, 2);
    Block* b = Put(3, 0, 7);
    ASSERT_TRUE(gm().PlaceDiamond(0, 0));
    ASSERT_EQ(gm().UseBoosterSwap(), "");
    Pick(a);
    Pick(b);
    EXPECT_EQ(gm().GameState(), State::UseBoosterSwap02);
    Wait(2.0);
    EXPECT_TRUE(spanner().gameObject().activeInHierarchy());
    Wait(3);
    // The two Block objects keep their cells and trade contents, so the pointers a and b stay
    // valid and now show each other's number.
    EXPECT_EQ(a->num, 7);
    EXPECT_EQ(b->num, 2);
    EXPECT_FALSE(a->isHasCoin);
    EXPECT_TRUE(b->isHasCoin);
    EXPECT_TRUE(gm().GetBoard().At(3, 0).diamond) << "the diamond went with the value";
    EXPECT_EQ(gm().GetBoard().At(0, 0).num, 7);
    // The first paid swap costs 100, and the next one 110.
    EXPECT_EQ(Wallet::Balance(), 150 - 100);
    EXPECT_EQ(gm().Run().PaidUses(blendrix::BoosterKind::Spanner), 1);
    EXPECT_EQ(gm().BoosterPrice(BoosterKind::Spanner), 110);
    EXPECT_EQ(gm().GameState(), State::Playing);
}

TEST_F(BoosterTest, TheToolFliesAndStrikes) {
    Block* b = Put(1, 1, 5);
    Put(1, 0, 3);
    auto* helper = gm().Parts().boosterAnimHelper;
    ASSERT_EQ(gm().UseBoosterRemove(), "");
    Pick(b);
    EXPECT_TRUE(helper->hammerAnimation->gameObject().activeSelf());
    Wait(0.8);
    EXPECT_EQ(helper->hammerAnimation->CurrentClip(), "HammerSmash");
    const engine::Vec3 at = helper->hammerAnimation->transform().position();
    // The hammer strikes from slightly beside the block, 0.25 units to its left, so the offset is
    // part of the expected position.
    EXPECT_NEAR(at.x, b->transform().position().x - 0.25f, 0.01f);
    Wait(2);
    EXPECT_FALSE(helper->hammerAnimation->gameObject().activeSelf());
}

TEST_F(BoosterTest, AffordingAHammer) {
    // One diamond short of the first price of 50 and no free hammer: the click leads to the
    // diamond shop and the booster stays unarmed.
    store.SetInt("diamond", 49);
    hammer().OnHammerClicked();
    EXPECT_EQ(gm().GameState(), State::Playing);
    EXPECT_EQ(std::count(Sounds().begin(), Sounds().end(), SoundName::BUTTON_2), 1);
    Wait(0.5);
    EXPECT_EQ(blendrix::StateManager::instance()->CurrentStateName(),
              blendrix::ScreenName::SHOP_DIAMOND);
    blendrix::StateManager::instance()->LoadNextState(blendrix::ScreenName::GAME);
    Wait(0.5);

    store.SetInt("diamond", 0);
    store.SetInt("Hammer", 1);
    hammer().UpdateQuanlityText();
    hammer().OnHammerClicked();
    EXPECT_EQ(gm().GameState(), State::UseBoosterRemove);
    EXPECT_EQ(Sounds().back(), SoundName::BOOSTER_CHOOSED);
    EXPECT_FALSE(hammer().priceParent->activeSelf());
    // Arming alone uses nothing up, so the count still shows 1 until a block is smashed. A free
    // use also works with a balance of 0, and the price is hidden meanwhile.
    EXPECT_EQ(hammer().txtQuanlity->text, "1");
}

TEST_F(BoosterTest, ChargesGrantFreeUses) {
    // Values 5 and 6: the hammer and the spanner.
    Put(0, 0, 4);
    SetCurrent(4);
    ShootAndSettle(0);
    EXPECT_EQ(hammer().MatchCount(), 1);
    // Two 4s merge into a 5, which counts for the hammer and leaves the spanner's charge alone.
    EXPECT_EQ(spanner().MatchCount(), 0);
    Put(1, 0, 5);
    SetCurrent(5);
    ShootAndSettle(1);
    EXPECT_EQ(spanner().MatchCount(), 1);
}

TEST_F(BoosterTest, TheTwentiethChargeAndAFullRestoredChargeGrantAFreeUse) {
    // 25 is past the full charge of 20. Restoring it grants one free spanner and resets the
    // counter to 0, so the 5 extra charges aren't carried over. 19 stays as it is, one short.
    OpenWithStoredRun(R"({"score":10,"hammerMatchCount":19,"spannerMatchCount":25})");
    Wait(1);
    EXPECT_EQ(spanner().MatchCount(), 0) << "a restored full charge is a free use";
    EXPECT_EQ(GameData::GetSpanner(), 1);
    EXPECT_EQ(hammer().MatchCount(), 19);
    StartPlaying();
    Put(0, 0, 3);
    SetCurrent(3);
    ShootAndSettle(0);  // the 20th charge of the hammer
    EXPECT_EQ(gm().Run().MatchCount(BoosterKind::Hammer), 0);
    EXPECT_EQ(hammer().MatchCount(), 0);
    EXPECT_EQ(GameData::GetHammer(), 1);
    EXPECT_FALSE(hammer().priceParent->activeSelf());
    EXPECT_TRUE(hammer().quanlityParent->activeSelf());
    // Both gauges start again from empty, whether the charge filled up in play or on restore.
    EXPECT_FLOAT_EQ(hammer().fillImage->fillAmount, 0);
    EXPECT_FLOAT_EQ(spanner().fillImage->fillAmount, 0);
}

TEST_F(BoosterTest, ANewRunResetsThePrices) {
    // Steps of 10 from 50 would give 170 after 12 uses, but 150 is expected: the price stops
    // rising there.
    OpenWithStoredRun(R"({"score":10,"hammerCount":12})");
    Wait(1);
    EXPECT_EQ(hammer().txtPrice->text, "150");
    EXPECT_EQ(gm().BoosterPrice(BoosterKind::Hammer), 150);
    gm().Restart();
    Frames(1);
    EXPECT_EQ(gm().BoosterPrice(BoosterKind::Hammer), 50);
    EXPECT_EQ(gm().BoosterPrice(BoosterKind::Spanner), 100);
    EXPECT_FALSE(hammer().discountParent->activeSelf());
}

}  // namespace
