/*
 * Checks how the bar shows the score, the best and their crowns. The tests store a best, launch
 * the scene, call the bar's methods directly and read back colour, scale and activity. Since the
 * crown animation runs on the game clock, a test about timing sets the time scale itself. The last
 * test covers a label that takes the score colour on activation.
 */
#include <gtest/gtest.h>

#include "screens/GameBarFixture.h"

using namespace blendrix;
using engine::Color;
using engine::RectTransform;
using engine::Vec2;

namespace {

TEST_F(GameBarTest, BeatingTheBestCrownsTheScoreOnTheGameClock) {
    for (bool isRestore : {true, false}) {
        SCOPED_TRACE(isRestore ? "restored run" : "live run");
        store.SetInt("highscoreClassic", 100);
        Launch();
        ASSERT_FALSE(Active(bar().crownScore)) << "put away by the board's reset";
        engine::Time::SetTimeScale(0);
        bar().OnBeatTheBest(isRestore);
        Wait(1);
        EXPECT_EQ(Rgb(bar().crownBest), bar().normal) << "waits on the frozen game clock";
        engine::Time::SetTimeScale(1);
        // The scale ends at 1 in both passes, so the end state cannot tell a bounce from a plain
        // appearance; the largest scale over the frames can.
        float peak = 0;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            peak = std::max(peak, Scale(bar().crownScore));
        }
        EXPECT_EQ(Rgb(bar().crownBest), skin().gBBestText);
        EXPECT_TRUE(Active(bar().crownScore));
        EXPECT_EQ(Scale(bar().crownScore), 1);
        if (isRestore)
            EXPECT_EQ(peak, 1) << "a restored best shows its crown without the bounce";
        else
            EXPECT_GT(peak, 1.9f) << "the crown bounces up to twice its size";
    }
}

TEST_F(GameBarTest, ReplayStopsTheBounceAndPutsTheCrownsBack) {
    store.SetInt("highscoreClassic", 100);
    Launch();
    bar().CheckVisibleHighScore();
    bar().OnBeatTheBest(false);
    Wait(0.3);  // mid-bounce
    bar().OnReplay();
    EXPECT_EQ(Rgb(bar().crownBest), bar().normal);
    // Gives a bounce that is still running the time to write the scale again, which would spoil
    // the 0 expected below.
    Wait(0.5);
    EXPECT_EQ(Scale(bar().crownScore), 0) << "the bounce was stopped";
}

TEST_F(GameBarTest, PauseAtTheBestShowsBothCrownsAndResetHidesTheScoreCrown) {
    store.SetInt("highscoreClassic", 100);
    Launch();
    bar().OnPause();
    EXPECT_TRUE(Active(bar().crownScore));
    EXPECT_EQ(Scale(bar().crownScore), 1);
    EXPECT_EQ(Rgb(bar().crownScore), bar().normal);
    EXPECT_EQ(Rgb(bar().crownBest), skin().gBBestText);
    EXPECT_TRUE(Active(bar().bestText));
    bar().HideCrownScore();
    EXPECT_EQ(Rgb(bar().crownBest), bar().normal);
    Wait(0.1);
    EXPECT_FALSE(Active(bar().crownScore));
}

TEST_F(GameBarTest, BestScoreAndCrownsShowOnlyOnceThereIsABest) {
    for (int best : {0, 1, 250}) {
        SCOPED_TRACE(best);
        Launch();
        // Written after Launch, so CheckVisibleHighScore has to read the store itself. The 1 is
        // the smallest best that counts.
        store.SetInt("highscoreClassic", best);
        bar().CheckVisibleHighScore();
        for (const engine::Component* c : {static_cast<engine::Component*>(bar().bestText),
                                           static_cast<engine::Component*>(bar().crownScore),
                                           static_cast<engine::Component*>(bar().crownBest)})
            EXPECT_EQ(Active(c), best != 0) << c->gameObject().name;
    }
}

TEST_F(GameBarTest, ThemeColoursTheScoresAndCrownsTheBestOnlyWhenReached) {
    for (int best : {500, 0}) {
        SCOPED_TRACE(best);
        store.SetInt("highscoreClassic", best);
        Launch();
        // An opacity other than 1 shows whether UpdateTheme replaces the whole colour or just its
        // RGB.
        bar().bestText->color.a = 0.4f;
        bar().UpdateTheme();
        EXPECT_EQ(bar().scoreText->color.WithAlpha(1), skin().gBScoreText);
        EXPECT_EQ(bar().bestText->color, skin().gBBestText.WithAlpha(0.4f)) << "opacity kept";
        EXPECT_EQ(Rgb(bar().crownBest), best > 0 ? bar().normal : skin().gBBestText);
    }
}

TEST_F(GameBarTest, PreviewTextTakesTheScoreColourWhenShown) {
    Launch();
    engine::GameObject* go = eng->scene().CreateObject("Preview");
    // Kept inactive until txtPreview is set, because the colouring happens on activation and needs
    // the label by then.
    go->SetActive(false);
    auto* label = go->AddComponent<engine::UILabel>();
    label->color = Color::Black();
    go->AddComponent<PreviewText>()->txtPreview = label;
    go->SetActive(true);
    EXPECT_EQ(label->color, skin().gBScoreText);
}

}  // namespace
