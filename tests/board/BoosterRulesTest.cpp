/*
 * Checks the booster decisions as plain functions of their arguments, with no run, wallet or scene
 * behind them. Tables of inputs and expected answers cover which taps arm, disarm or are refused,
 * what a use costs after earlier uses and a discount, and how that discount is written. Single
 * calls then cover cancelling, payment from a balance and which booster a value charges.
 */
#include <gtest/gtest.h>

#include "board/BoosterRules.h"

using blendrix::BoosterKind;
using blendrix::BoosterRules;
using blendrix::BoosterTap;
using blendrix::State;

TEST(BoosterRulesTest, TapsByState) {
    // Each row feeds the same state and flags to both buttons, so it also shows that an armed
    // booster can be disarmed only by its own button while the other one refuses.
    struct Case {
        State state;
        bool inGame, animating;
        BoosterTap remove, swap;
    };
    const Case cases[] = {
        {State::Playing, true, false, BoosterTap::Arm, BoosterTap::Arm},
        {State::Playing, true, true, BoosterTap::Refuse, BoosterTap::Refuse},  // a chain runs
        {State::Playing, false, false, BoosterTap::Refuse, BoosterTap::Refuse},
        {State::UseBoosterRemove, true, false, BoosterTap::Disarm, BoosterTap::Refuse},
        {State::UseBoosterSwap, true, false, BoosterTap::Refuse, BoosterTap::Disarm},
        {State::UseBoosterSwap01, true, false, BoosterTap::Refuse, BoosterTap::Disarm},
        // Once picked, a booster runs to its end.
        {State::UseBoosterRemove01, true, true, BoosterTap::Refuse, BoosterTap::Refuse},
        {State::UseBoosterSwap02, true, true, BoosterTap::Refuse, BoosterTap::Refuse},
        {State::TouchToPlay, true, false, BoosterTap::Refuse, BoosterTap::Refuse},
        {State::TutorialStep02, true, false, BoosterTap::Refuse, BoosterTap::Refuse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        EXPECT_EQ(BoosterRules::TapRemove(c.state, c.inGame, c.animating), c.remove);
        EXPECT_EQ(BoosterRules::TapSwap(c.state, c.inGame, c.animating), c.swap);
    }
    // Cancels writes the booster through this argument, and it is read back only after a true
    // answer. The swap states give Spanner and the remove state gives Hammer.
    BoosterKind kind{};
    EXPECT_TRUE(BoosterRules::Cancels(State::UseBoosterSwap01, kind));
    EXPECT_EQ(kind, BoosterKind::Spanner);
    EXPECT_TRUE(BoosterRules::Cancels(State::UseBoosterRemove, kind));
    EXPECT_EQ(kind, BoosterKind::Hammer);
    EXPECT_FALSE(BoosterRules::Cancels(State::UseBoosterRemove01, kind));
    EXPECT_FALSE(BoosterRules::Cancels(State::Playing, kind));
}

TEST(BoosterRulesTest, PriceSequences) {
    struct Case {
        BoosterKind kind;
        float discount;
        int uses;
        int price;
    };
    // The price starts at 50 or 100, grows by 10 per use and stops at 150 or 250; a negative count
    // is priced like 0. The discount applies after the cap and is held between 0 and 1: a hammer
    // after one use at 0.2 costs 60 x 0.8 = 48, and after ten uses 150 x 0.8 = 120.
    const Case cases[] = {
        {BoosterKind::Hammer, 0, 0, 50},
        {BoosterKind::Hammer, 0, 1, 60},
        {BoosterKind::Hammer, 0, 9, 140},
        {BoosterKind::Hammer, 0, 10, 150},
        {BoosterKind::Hammer, 0, 500, 150},
        {BoosterKind::Hammer, 0, -3, 50},
        {BoosterKind::Spanner, 0, 0, 100},
        {BoosterKind::Spanner, 0, 14, 240},
        {BoosterKind::Spanner, 0, 15, 250},
        {BoosterKind::Spanner, 0, 40, 250},
        {BoosterKind::Hammer, 0.2f, 0, 40},
        {BoosterKind::Hammer, 0.2f, 1, 48},
        {BoosterKind::Hammer, 0.2f, 10, 120},
        {BoosterKind::Spanner, 0.2f, 0, 80},
        {BoosterKind::Spanner, 0.2f, 1, 88},
        {BoosterKind::Spanner, 0.2f, 15, 200},
        // In single precision these products land on 42 and 63; in double, just below.
        {BoosterKind::Hammer, 0.3f, 1, 42},
        {BoosterKind::Hammer, 0.1f, 2, 63},
        // A remote value out of range never makes a price negative or raises it.
        {BoosterKind::Hammer, 1.5f, 0, 0},
        {BoosterKind::Hammer, -0.5f, 0, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.discount << " x" << c.uses);
        EXPECT_EQ(BoosterRules::Price(c.kind, c.uses, c.discount), c.price);
    }
}

TEST(BoosterRulesTest, DiscountBadgeInShortestForm) {
    // Up to seven significant digits are kept and trailing zeros dropped, so a third gives
    // 33.33333 while 0.07f, not exact in binary, still gives 7. A discount above 1 shows as 100%,
    // and zero or less gives an empty badge.
    const std::pair<float, const char*> cases[] = {
        {0, ""},
        {0.2f, "-20%"},
        {0.125f, "-12.5%"},
        {0.25f, "-25%"},
        {0.3f, "-30%"},
        {0.07f, "-7%"},
        {0.9f, "-90%"},
        {1.0f / 3, "-33.33333%"},
        {0.1234567f, "-12.34567%"},
        {1.5f, "-100%"},
        {-0.2f, ""},
    };
    for (const auto& [discount, text] : cases)
        EXPECT_EQ(BoosterRules::DiscountText(discount), text) << discount;
}

TEST(BoosterRulesTest, PaymentNeverTakesMoreThanTheBalance) {
    // The arguments are free uses, balance and price. A free use takes nothing; otherwise the
    // smaller of balance and price is taken, and a negative balance takes 0.
    EXPECT_EQ(BoosterRules::DiamondsToTake(2, 0, 50), 0);  // a free use first
    EXPECT_EQ(BoosterRules::DiamondsToTake(0, 50, 50), 50);
    EXPECT_EQ(BoosterRules::DiamondsToTake(0, 30, 50), 30);
    EXPECT_EQ(BoosterRules::DiamondsToTake(0, -5, 50), 0);
    EXPECT_FALSE(BoosterRules::CanPay(0, 49, 50));
    EXPECT_TRUE(BoosterRules::CanPay(0, 50, 50));
    EXPECT_TRUE(BoosterRules::CanPay(1, 0, 50));
    EXPECT_EQ(BoosterRules::ChargedBy(5), BoosterKind::Hammer);
    EXPECT_EQ(BoosterRules::ChargedBy(6), BoosterKind::Spanner);
}
