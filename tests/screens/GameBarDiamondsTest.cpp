/*
 * Checks that the diamond counter trails the wallet: the stored balance changes at once, while the
 * number on the bar follows in its own time. The motion tests set the time scale to 0 after
 * Launch, so the counter and the dimming must run on real time. They then wait to chosen moments
 * and compare the text with the balance read before the change. The last test looks at colour
 * instead, for each skin in turn.
 */
#include <gtest/gtest.h>

#include "screens/GameBarFixture.h"

using namespace blendrix;
using engine::Color;
using engine::RectTransform;
using engine::Vec2;

namespace {

// For the first case the text is read at 0.95 s (unchanged), 1.5 s (strictly between old and new)
// and 2.05 s (final), because 20 gems at 0.05 s roll for 1 s after landing at 1 s. The small gain
// has 15 gems and ends its roll at 1.75 s. A single gem has no roll, so it is read only before and
// after 0.6 s.
TEST_F(GameBarTest, GainsRollUpWhileTheGemsLandAndEndOnTheStoredCount) {
    struct Case {
        const char* what;
        std::function<void()> gain;
        int added;
        double landsAfter;
        double rollsFor;  // the burst's gems arrive 0.05 s apart
    };
    const Case cases[] = {
        {"gain", [] { Wallet::Credit(50, DiamondReason::VideoReward); }, 50, 1.0, 20 * 0.05},
        {"small gain", [] { Wallet::Credit(50, DiamondReason::ComplimentClaim); }, 50, 1.0,
         15 * 0.05},
        {"single gem", [] { Wallet::Credit(1, DiamondReason::BoardDiamond); }, 1, 0.6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch();
        engine::Time::SetTimeScale(0);
        // Read after Launch and before the gain, so the checks do not depend on what balance a
        // case starts with.
        const int start = Wallet::Balance();
        c.gain();
        EXPECT_EQ(Wallet::Balance(), start + c.added) << "stored at once";
        Wait(c.landsAfter - 0.05);
        EXPECT_EQ(DiamondText(), std::to_string(start));
        if (c.rollsFor > 0) {
            Wait(0.05 + c.rollsFor / 2);
            const int shown = std::stoi(DiamondText());
            EXPECT_GT(shown, start);
            EXPECT_LT(shown, start + c.added);
            Wait(c.rollsFor / 2);
        } else {
            Wait(0.1);
        }
        Wait(0.05);
        EXPECT_EQ(DiamondText(), std::to_string(start + c.added));
    }
}

TEST_F(GameBarTest, GainDimsTheScreenAndShowsTheCounterEvenInTheTutorial) {
    Launch(false);
    ASSERT_FALSE(Active(bar().shopDiamondButton));
    engine::Time::SetTimeScale(0);
    Wallet::Credit(20, DiamondReason::ShareReward);
    EXPECT_TRUE(Active(bar().shopDiamondButton));
    EXPECT_TRUE(Active(bar().imgFade));
    Wait(0.3);
    EXPECT_NEAR(bar().imgFadeCanvasGroup->alpha, 0.9f, 1e-4f);
    EXPECT_NEAR(Scale(bar().imgGlow), 1, 1e-4f);
    // Brings the total to 1.5 s, just past the 1.4 s after which the dimming is gone.
    Wait(1.2);
    EXPECT_FALSE(Active(bar().imgFade)) << "put away after 1.4 s";
    EXPECT_EQ(Scale(bar().imgGlow), 0);
}

TEST_F(GameBarTest, SpendingCountsDownOverPointFourSeconds) {
    Launch();
    engine::Time::SetTimeScale(0);
    const int start = Wallet::Balance();
    ASSERT_TRUE(Wallet::Spend(40, DiamondReason::BoosterUse));
    EXPECT_EQ(Wallet::Balance(), start - 40) << "taken at once";
    std::vector<int> shown;
    // Each value is read before its frame runs, so shown[i] is the count after i frames. Index 12
    // is 0.2 s, which makes 27 frames 0.45 s, just over the 0.4 s count.
    for (int frame = 0; frame < 27; ++frame) {
        shown.push_back(std::stoi(DiamondText()));
        Frames(1);
    }
    EXPECT_EQ(shown.front(), start);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i], shown[i - 1]) << i;
    EXPECT_GT(shown[12], start - 40) << "still counting at 0.2 s";
    EXPECT_LT(shown[12], start);
    EXPECT_EQ(DiamondText(), std::to_string(start - 40));
}

// The counter sits on the buttons' colour over the board: whatever the skin, its number
// and the prices beside it keep a readable ink.
TEST_F(GameBarTest, DiamondCountReadsOnItsCapsuleInEverySkin) {
    Launch();
    for (const SkinProperty& s : skins) {
        SCOPED_TRACE(s.ID);
        SkinManager::instance()->UpdateCurrentSkin(s.ID);
        bar().UpdateTheme();
        // The capsule is partly see-through, so the contrast is measured against the skin's
        // background blended towards the button colour, not against the button colour alone.
        const Color ground = engine::mathf::LerpUnclamped(s.bgColor, s.gBModeAndPause,
                                                          GameBarController::CAPSULE_ALPHA);
        EXPECT_GE(ColorContrast::Ratio(ground, bar().txtDiamondValue->color), 3.0);
    }
}

}  // namespace
