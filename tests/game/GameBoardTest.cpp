/*
 * Plays shots on a real game board and checks what follows: merges, score, sounds, the rainbow,
 * the end of a Classic run and the preview queue. The fixture opens the game, starts play and
 * empties the sound list, so a test begins in State::Playing with nothing recorded. A typical test
 * then puts blocks in place, sets the value to shoot, fires into a column and waits, since the
 * board settles over time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/Clock.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "screens/StateManager.h"
#include "screens/game/StateGame.h"
#include "support/GameFixture.h"

using namespace blendrix;

namespace {

class GameBoardTest : public GameFixture {
protected:
    void SetUp() override {
        Open();
        StartPlaying();
        Sounds().clear();
    }
    int Count(const std::string& sound) {
        return static_cast<int>(std::count(Sounds().begin(), Sounds().end(), sound));
    }
    // Keeps the landing and merge sounds in the order they were played, so other sounds cannot
    // upset the exact comparisons.
    std::vector<std::string> MergeSounds() {
        std::vector<std::string> out;
        for (const auto& s : Sounds()) {
            const auto& chain = SoundName::MATCH;
            if (std::find(std::begin(chain), std::end(chain), s) != std::end(chain) ||
                s == SoundName::PUT)
                out.push_back(s);
        }
        return out;
    }
};

TEST_F(GameBoardTest, TapToPlayStartsTheRun) {
    EXPECT_EQ(gm().GameState(), State::Playing);
    EXPECT_FALSE(eng->scene().FindObject("TapToPlay")) << "the sign is put away after the tap";
    EXPECT_TRUE(StateManager::instance()->stateGame->TouchActive());
}

TEST(FlightTimeTest, ClampedToSeventyMillisecondsAndOneSecond) {
    // Between the limits the time is distance / 40, so 10 gives 0.25. A distance of 2 would give
    // 0.05 and is raised to 0.07; 100 would give 2.5 and is cut to 1.
    const std::pair<float, float> cases[] = {
        {0, 0.07f}, {2, 0.07f}, {10, 0.25f}, {40, 1}, {100, 1}};
    for (auto [distance, seconds] : cases)
        EXPECT_FLOAT_EQ(GameManager::FlightTime(distance), seconds) << distance;
}

TEST_F(GameBoardTest, ThreeStackedMergeLowerPairFirstAndKeepTheUpperSurvivor) {
    // The shot lands in row 2 and three 3s touch. Rows 1 and 2 merge first into a 4 held by the
    // block of row 1, which no longer equals the 3 in row 0, so the chain stops.
    Put(0, 0, 3);
    Block* upperOfPair = Put(0, 1, 3);
    SetCurrent(3);
    ShootAndSettle(0);
    EXPECT_EQ(Column(0), (std::vector<int>{3, 4}));
    EXPECT_EQ(gm().BlockAt(0, 1), upperOfPair);
    EXPECT_EQ(gm().Score(), 6);
}

TEST_F(GameBoardTest, EqualNeighboursSideBySideNeverMerge) {
    Put(0, 0, 2);
    SetCurrent(2);
    ShootAndSettle(1);
    EXPECT_EQ(Column(0), std::vector<int>{2});
    EXPECT_EQ(Column(1), std::vector<int>{2});
    EXPECT_EQ(MergeSounds(), std::vector<std::string>{SoundName::PUT});
    EXPECT_FALSE(gm().IsDoingAnimShoot());
}

TEST_F(GameBoardTest, ChainScoresWithTheMultiplierAndPlaysOneSoundPerStep) {
    // The shot and the 3 in row 1 make a 4 for 6 points; that meets the 4 in row 0 and makes a 5
    // for 16.
    Put(0, 0, 4);
    Put(0, 1, 3);
    SetCurrent(3);
    ShootAndSettle(0);
    EXPECT_EQ(Column(0), std::vector<int>{5});
    EXPECT_EQ(gm().Score(), 6 + 16);
    EXPECT_EQ(gm().CurrentDisplayScore(), 22);
    EXPECT_EQ(MergeSounds(), (std::vector<std::string>{SoundName::MATCH_1, SoundName::MATCH_2}))
        << "no Put after a merge";
    EXPECT_EQ(gm().Run().SameTimeMerges(), 0);
}

TEST_F(GameBoardTest, ChainSoundsClimbAndStayAtTheSixth) {
    // 9,8,7,6,5,4,3 hanging down; a 3 sets off seven passes.
    for (int row = 0; row < 7; ++row)
        Put(0, row, 9 - row);
    SetCurrent(3);
    ShootAndSettle(0, 8);
    EXPECT_EQ(Column(0), std::vector<int>{10});
    EXPECT_EQ(MergeSounds(),
              (std::vector<std::string>{SoundName::MATCH_1, SoundName::MATCH_2, SoundName::MATCH_3,
                                        SoundName::MATCH_4, "match_5", "match_6", "match_6"}));
    // And those are the clips that played.
    std::vector<std::string> clips;
    // The cast is unchecked and holds only while the fixture's engine runs on RecordingAudio.
    // SetUp does not empty voices, hence the filter by name.
    for (const auto& v : static_cast<engine::RecordingAudio&>(eng->audio()).voices) {
        if (v.clip.rfind("match_", 0) == 0)
            clips.push_back(v.clip);
    }
    EXPECT_EQ(clips, MergeSounds());
}

TEST_F(GameBoardTest, TwoTensMakeARainbowThatRaisesEveryLabel) {
    Put(0, 0, 10);
    Block* other = Put(1, 0, 3);
    SetCurrent(10);
    ShootAndSettle(0);
    EXPECT_EQ(Column(0), std::vector<int>{Constant::RAINBOW_BLOCK});
    EXPECT_EQ(gm().RainbowCount(), 1);
    EXPECT_EQ(Block::LabelFor(other->num), "4");
    EXPECT_EQ(Count(SoundName::ACHIEVEMENT_2), 1);
    EXPECT_EQ(gm().Score(), 2 * (11 + 0 - 1));
}

TEST_F(GameBoardTest, RainbowAboveAPairAbsorbsTheSurvivorInTheSamePass) {
    Put(0, 0, Constant::RAINBOW_BLOCK);
    Block* pairTop = Put(0, 1, 5);
    Block* pairBottom = Put(0, 2, 5);
    // Both blocks are queued by hand, with no shot, so one Merge call has to settle the pair and
    // the rainbow.
    gm().CheckConditionAndEnqueueBlock(pairBottom);
    gm().CheckConditionAndEnqueueBlock(pairTop);
    gm().Merge();
    Wait(4);
    EXPECT_EQ(Column(0), std::vector<int>{7}) << "5+5 makes 6 and the rainbow takes it: 7";
    EXPECT_FALSE(Logged("Unknown Despawn Object"));
    EXPECT_FALSE(gm().IsDoingAnimShoot());
}

TEST_F(GameBoardTest, ClassicEndsOnlyAtAChainsEndWhenEveryColumnIsFullAndNothingMatches) {
    // After the shot the current block is the one waiting now: row 9s read 2,2,2,3.
    const struct {
        int nextCurrent;
        State after;
    } cases[] = {{4, State::End}, {2, State::Playing}, {3, State::Playing}};
    for (auto c : cases) {
        StateManager::instance()->LoadNextState(
            ScreenName::GAME);  // back from the game-over screen
        Wait(0.5);
        gm().Restart();
        Frames(1);
        StartPlaying();
        // Rows alternate 1 and 2, so no column holds equal neighbours and row 9 of the full
        // columns is a 2. Column 3 stops at nine blocks to leave row 9 for the shot.
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < (col < 3 ? 10 : 9); ++row)
                Put(col, row, 1 + row % 2);
        }
        SetCurrent(3);
        EXPECT_FALSE(gm().CheckEndGame()) << "three full columns and one of nine";
        // Set before the tap, because the shot moves this value up to current. A 4 matches nothing
        // in row 9, a 2 matches three columns and a 3 matches the block just shot.
        gm().SetNextValue(c.nextCurrent);
        Tap(3);
        EXPECT_EQ(gm().GameState(), State::Playing) << "no end test while the shot flies";
        Wait(3);
        EXPECT_EQ(gm().GameState(), c.after) << "next current " << c.nextCurrent;
    }
    const auto& asked = StateManager::instance()->RequestedStates();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), ScreenName::END), 1);
    EXPECT_EQ(Count(SoundName::CLOCK_END), 1);
}

TEST_F(GameBoardTest, SetStateToTheCurrentStateDoesNothing) {
    gm().Restart();
    Frames(1);
    // The sign is taken away by hand while the state stays TouchToPlay. If SetState repeated its
    // entry steps for an unchanged state, the sign would be back.
    StateManager::instance()->stateGame->HideTapToPlay();
    Wait(0.5);
    ASSERT_EQ(gm().GameState(), State::TouchToPlay);
    gm().SetState(State::TouchToPlay);
    EXPECT_EQ(eng->scene().FindObject("TapToPlay"), nullptr)
        << "the sign is not shown a second time";
}

TEST_F(GameBoardTest, PreviewHandOverPromotesTheNextValue) {
    const int shownNext = gm().PreviewBlock01()->num;
    const int hidden = shooter().NextNum();
    ASSERT_EQ(shooter().CurrentNum(), shownNext) << "the queue runs one step ahead of the screen";
    SetCurrent(1);
    ShootAndSettle(2);
    EXPECT_EQ(gm().PreviewBlock()->num, shownNext);
    EXPECT_EQ(gm().PreviewBlock01()->num, hidden);
}

}  // namespace
