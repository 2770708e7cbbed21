/*
 * Checks that a run is stored as a JSON document and comes back from it at the next launch. One
 * group of tests plays or sets up a run, has it stored and reads the text; another writes a
 * document first, launches on it and inspects the board, counters and previews. The document must
 * be in the store before the game opens, because the restore is part of the launch. Damaged, older
 * and extreme documents must still end in a board that can be played.
 */
#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <random>

#include "framework/ScreenName.h"
#include "presentation/ButtonHammer.h"
#include "screens/StateManager.h"
#include "support/GameFixture.h"

using namespace blendrix;
using nlohmann::json;

namespace {

class RunSaveTest : public GameFixture {
protected:
    // The mode is written along with the document, because the launch restores the run of the
    // stored mode. Each mode has its own key, so a Time run does not replace a Classic one.
    void StoreRun(const std::string& doc, Gamemode mode = Gamemode::Classic) {
        store.SetInt("mode", mode == Gamemode::Time ? 1 : 0);
        store.SetString(mode == Gamemode::Time ? "gameDataTime" : "gameDataClassic", doc);
    }
    // Launches on the stored run and lets the restore settle.
    void Relaunch() {
        Open();
        Wait(2);
    }
    std::string Stored(Gamemode mode = Gamemode::Classic) {
        return store.GetString(mode == Gamemode::Time ? "gameDataTime" : "gameDataClassic", "");
    }
};

TEST_F(RunSaveTest, DocumentKeysOrderAndCompactForm) {
    Open();
    StartPlaying();
    Put(0, 0, 3);
    Put(0, 1, 5);
    // Lays a coin block: its num is 0 and isCoin is set, which the third entry of the stored
    // blocks has to show.
    gm().RestoreBlock(2, 0, 0, true);
    // The score must be above 0 here, since a run with score 0 is not stored and there would be no
    // document to read.
    gm().RestoreCounters({.score = 40, .rainbowCount = 1});
    gm().UpdateGameData(false);
    const std::string text = Stored();
    // ordered_json keeps the keys in the order of the text. Plain json would sort them by name and
    // the order check below would say nothing about what was written.
    const auto doc = nlohmann::ordered_json::parse(text);
    std::vector<std::string> keys;
    for (auto it = doc.begin(); it != doc.end(); ++it)
        keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "hammerCount", "SpannerCount", "RainbowCount", "gameDuration", "score",
                        "blockHolderPosY", "currentNumIndex", "hammerMatchCount",
                        "spannerMatchCount", "nextIndex", "blocks", "canRevive"}));
    EXPECT_EQ(text, doc.dump()) << "compact serialisation";
    EXPECT_EQ(doc["blocks"].size(), 3u);
    EXPECT_EQ(doc["blocks"][0].dump(), R"({"col":0,"row":0,"num":3,"isCoin":false})");
    EXPECT_TRUE(doc["blocks"][2]["isCoin"].get<bool>());
    // currentNumIndex is the value waiting to be shot and nextIndex the one shown after it. The
    // shooter's queue runs one step ahead of the screen, so its CurrentNum is the shown next
    // value.
    EXPECT_EQ(doc["currentNumIndex"], gm().PreviewBlock()->num);
    EXPECT_EQ(doc["nextIndex"], shooter().CurrentNum());
}

TEST_F(RunSaveTest, ScoreZeroOrAnEndedRunKeepsWhatWasStored) {
    StoreRun("earlier");
    Open(true);
    // The stored text is not a document: the launch starts afresh, the text stays until
    // overwritten.
    StartPlaying();
    // The run is in play but its score is still 0, so the call must leave the stored text alone.
    gm().UpdateGameData(false);
    EXPECT_EQ(Stored(), "earlier");
    // Now the score is good enough and the ended state alone has to stop the write. The other
    // argument is passed this time, so neither value gets round the rule.
    gm().SetGameStateRaw(State::End);
    gm().RestoreCounters({.score = 10});
    gm().UpdateGameData(true);
    EXPECT_EQ(Stored(), "earlier");
}

TEST_F(RunSaveTest, RoundTripRestoresBoardScoreAndCounters) {
    const std::string doc =
        R"({"hammerCount":2,"SpannerCount":1,"RainbowCount":1,"gameDuration":12.5,"score":120,"blockHolderPosY":1.0,)"
        R"("currentNumIndex":2,"hammerMatchCount":3,"spannerMatchCount":0,"nextIndex":4,)"
        R"("blocks":[{"col":0,"row":0,"num":5,"isCoin":false},{"col":0,"row":1,"num":3,"isCoin":false},)"
        R"({"col":3,"row":0,"num":0,"isCoin":true}],"canRevive":false})";
    // Stored as a Time run because the height is kept only in that mode; a Classic board would
    // come back at its start height and the check of 1.0 would fail.
    StoreRun(doc, Gamemode::Time);
    Open();
    // Three frames are enough for the restore to begin but not for the shown score to reach 120.
    // The longer wait after it lets the count finish and the restored chain settle.
    Frames(3);
    EXPECT_LT(gm().CurrentDisplayScore(), 120) << "the score counts up from 0";
    Wait(2);
    EXPECT_EQ(gm().Mode(), Gamemode::Time);
    EXPECT_EQ(gm().Score(), 120);
    EXPECT_EQ(gm().CurrentDisplayScore(), 120);
    EXPECT_EQ(gm().RainbowCount(), 1);
    EXPECT_EQ(gm().Run().PaidUses(blendrix::BoosterKind::Hammer), 2);
    EXPECT_EQ(gm().Run().PaidUses(blendrix::BoosterKind::Spanner), 1);
    EXPECT_FALSE(gm().Run().CanRevive());
    EXPECT_EQ(gm().Parts().buttonHammer->MatchCount(), 3);
    EXPECT_EQ(Column(0), (std::vector<int>{5, 3}));
    // Asserted before the pointer is used, as BlockAt gives null for an empty cell.
    ASSERT_NE(gm().BlockAt(3, 0), nullptr);
    EXPECT_TRUE(gm().BlockAt(3, 0)->isCoin);
    EXPECT_TRUE(gm().Run().HasDiamondOnBoard());
    EXPECT_FLOAT_EQ(gm().Parts().blockHolder->position().y, 1.0f)
        << "a Time board keeps its sinking";
    EXPECT_EQ(gm().PreviewBlock()->num, 2);
    EXPECT_EQ(gm().PreviewBlock01()->num, 4);
    EXPECT_EQ(gm().GameState(), State::TouchToPlay)
        << "the restored chain ends waiting for the tap";
}

TEST_F(RunSaveTest, TheBoardComesBackAtItsStoredHeightWithinTheBoard) {
    // Heights are given as raw JSON text so that a string or a number too large for a float can be
    // tried. A height that is missing, not a number or too high gives the start height, and one
    // too low stops at END_POS_Y: -40 becomes the end position, while -1.25 is kept.
    const struct {
        const char* height;  // the member's JSON text, or none
        Gamemode mode;
        float expected;
    } cases[] = {
        {"1.5", Gamemode::Time, 1.5f},
        {"-1.25", Gamemode::Time, -1.25f},
        {nullptr, Gamemode::Time, Constant::BLOCKS_HOLDER_START_Y},
        {"\"low\"", Gamemode::Time, Constant::BLOCKS_HOLDER_START_Y},
        {"1e300", Gamemode::Time, Constant::BLOCKS_HOLDER_START_Y},
        {"9", Gamemode::Time, Constant::BLOCKS_HOLDER_START_Y},
        {"-40", Gamemode::Time, Constant::END_POS_Y},
        {"1.5", Gamemode::Classic, Constant::BLOCKS_HOLDER_START_Y},  // Classic never sinks
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.height ? c.height : "absent") +
                     (c.mode == Gamemode::Time ? " Time" : " Classic"));
        // The score of 30 is there so that the later UpdateGameData call does store the run.
        std::string doc = R"({"score":30,)";
        if (c.height)
            doc += std::string(R"("blockHolderPosY":)") + c.height + ",";
        doc += R"("blocks":[{"col":0,"row":0,"num":3,"isCoin":false}]})";
        StoreRun(doc, c.mode);
        Relaunch();
        EXPECT_FLOAT_EQ(gm().Parts().blockHolder->position().y, c.expected);
        EXPECT_EQ(Column(0), std::vector<int>{3});
        // Played on, the run is stored again at the height it stands at.
        gm().UpdateGameData(true);
        // Reading the text back shows that a corrected height replaces the bad one: the case with
        // 9 now stores the start height.
        EXPECT_FLOAT_EQ(json::parse(Stored(c.mode))["blockHolderPosY"].get<float>(), c.expected);
    }
}

// A diamond on a numbered block was lost at every relaunch: the run did not keep it.
TEST_F(RunSaveTest, TheDiamondABlockCarriesComesBackWithTheRun) {
    Open();
    StartPlaying();
    Put(0, 0, 3);
    Put(1, 0, 4);
    // Unlike a coin block, this one keeps its number and carries the gem, so isCoin stays false
    // and a separate hasCoin key is added just for it.
    ASSERT_TRUE(gm().PlaceDiamond(1, 0));
    gm().RestoreCounters({.score = 40});
    gm().UpdateGameData(false);
    const auto doc = nlohmann::ordered_json::parse(Stored());
    ASSERT_EQ(doc["blocks"].size(), 2u);
    EXPECT_EQ(doc["blocks"][0].dump(), R"({"col":0,"row":0,"num":3,"isCoin":false})")
        << "a block without one is written as before";
    EXPECT_EQ(doc["blocks"][1].dump(),
              R"({"col":1,"row":0,"num":4,"isCoin":false,"hasCoin":true})");

    Relaunch();
    ASSERT_NE(gm().BlockAt(1, 0), nullptr);
    // The gem lives in two places, the board's cell and the block on screen, and the restore has
    // to set both. With the cell alone the gem would not show.
    EXPECT_TRUE(gm().GetBoard().At(1, 0).diamond);
    EXPECT_TRUE(gm().BlockAt(1, 0)->isHasCoin);
    EXPECT_TRUE(gm().BlockAt(1, 0)->diamondParent->activeInHierarchy()) << "the gem shows";
    EXPECT_FALSE(gm().BlockAt(0, 0)->isHasCoin);
    EXPECT_TRUE(gm().Run().HasDiamondOnBoard()) << "no second gem is placed beside it";
}

TEST_F(RunSaveTest, OlderDocumentWithoutBoosterKeysRestoresThemAsZero) {
    // The two booster counts, RainbowCount, the match counts and canRevive are left out. Each
    // missing key must fall back to its own default without costing the rest of the run.
    StoreRun(
        R"({"gameDuration":3,"score":8,"currentNumIndex":1,"nextIndex":2,"blocks":[{"col":1,"row":0,"num":2,"isCoin":false}]})");
    Relaunch();
    EXPECT_EQ(gm().Score(), 8);
    EXPECT_EQ(gm().Run().PaidUses(blendrix::BoosterKind::Hammer), 0);
    EXPECT_EQ(gm().Run().PaidUses(blendrix::BoosterKind::Spanner), 0);
    EXPECT_EQ(gm().RainbowCount(), 0);
    EXPECT_EQ(gm().Parts().buttonHammer->MatchCount(), 0);
    EXPECT_FALSE(gm().Run().CanRevive()) << "absent means false";
    EXPECT_EQ(Column(1), std::vector<int>{2});
}

// Damaged or hand-edited documents: bad entries are skipped, the rest restored.
TEST_F(RunSaveTest, BadDocumentsNeverCrashOrCorruptTheBoard) {
    // A hundred thousand nested arrays would use up the call stack of code that calls itself once
    // per level.
    const std::string deep =
        R"({"score":5,"blocks":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // A cell outside the board, a num outside 0 to RAINBOW_BLOCK or an entry that is no object
    // costs that entry alone. With nums 12, -3 and 4 just the 4 is placed, and two entries for the
    // same cell leave one block.
    const struct {
        std::string doc;
        int blocks;  // blocks expected on the board after the restore
    } cases[] = {
        {deep, 0},
        {"not json at all", 0},
        {"[1,2,3]", 0},
        {R"({"score":"lots","blocks":{"col":0}})", 0},
        {R"({"blocks":[{"col":9,"row":0,"num":2},{"col":0,"row":25,"num":2},{"col":-1,"row":0,"num":1}]})",
         0},
        {R"({"blocks":[{"col":0,"row":0,"num":2},{"col":0,"row":0,"num":5}]})", 1},
        {R"({"blocks":[{"col":0,"row":0,"num":12},{"col":1,"row":0,"num":-3},{"col":2,"row":0,"num":4}]})",
         1},
        {R"({"blocks":[{"col":"0","row":0,"num":2},7,null,{"col":1,"row":0,"num":3,"isCoin":"yes"}]})",
         1},
        {R"({"currentNumIndex":99,"nextIndex":-5,"RainbowCount":-4,"score":99999999999,"blocks":[]})",
         0},
        {R"({"gameDuration":1e308,"canRevive":1,"blocks":[{"col":2,"row":3,"num":11,"isCoin":false}]})",
         1},
    };
    for (const auto& c : cases) {
        // An empty scene takes the place of the last case's game, so the next launch does not find
        // its objects.
        eng->SetScene(std::make_unique<engine::Scene>("Empty"));
        StoreRun(c.doc);
        Relaunch();
        // Cut to 80 characters because the nested document is over 200000 long and would flood a
        // failure message.
        SCOPED_TRACE(c.doc.substr(0, 80));
        EXPECT_EQ(gm().BlocksOnBoard(), c.blocks);
        // These bounds matter for the case with currentNumIndex 99 and RainbowCount -4: values out
        // of range must be brought back into it or dropped.
        EXPECT_GE(gm().RainbowCount(), 0);
        EXPECT_GE(gm().PreviewBlock()->num, 0);
        EXPECT_LE(gm().PreviewBlock()->num, Constant::RAINBOW_BLOCK);
        StartPlaying();
        EXPECT_EQ(gm().GameState(), State::Playing);
    }
}

// Random mutations of a good document: the restore must always leave a playable board.
TEST_F(RunSaveTest, RandomlyDamagedDocumentsRestoreSafely) {
    const std::string good =
        R"({"hammerCount":1,"SpannerCount":0,"RainbowCount":0,"gameDuration":4.0,"score":30,"blockHolderPosY":3.0,)"
        R"("currentNumIndex":3,"hammerMatchCount":1,"spannerMatchCount":0,"nextIndex":2,)"
        R"("blocks":[{"col":0,"row":0,"num":4,"isCoin":false},{"col":1,"row":0,"num":2,"isCoin":false}],"canRevive":true})";
    // A fixed seed makes the same sixty documents on each run. The draws use % and no standard
    // distribution, whose results may differ between libraries.
    std::mt19937 rng(2024);
    // JSON punctuation, digits and the letters of true, false and null, so many edits give text
    // that is nearly valid and gets deeper into the restore than plain noise would.
    const std::string alphabet = "{}[]:,\"0123456789-.etrufalsn ";
    for (int i = 0; i < 60; ++i) {
        std::string doc = good;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // The position is drawn from the current size each time, because an erase or insert in
            // the step before has changed the length.
            const size_t at = rng() % doc.size();
            switch (rng() % 3) {
                case 0:
                    doc[at] = alphabet[rng() % alphabet.size()];
                    break;
                case 1:
                    doc.erase(at, 1);
                    break;
                default:
                    doc.insert(at, 1, alphabet[rng() % alphabet.size()]);
                    break;
            }
        }
        eng->SetScene(std::make_unique<engine::Scene>("Empty"));
        StoreRun(doc);
        Relaunch();
        for (int col = 0; col < 4; ++col) {
            for (int row = 0; row < Constant::MAX_ROW; ++row) {
                const Block* b = gm().BlockAt(col, row);
                if (b && !b->isCoin) {
                    // The document is printed on failure, since it is the only way to see which
                    // edits led here.
                    EXPECT_LE(b->num, Constant::RAINBOW_BLOCK) << doc;
                }
            }
        }
    }
}

TEST_F(RunSaveTest, ARunStoredInItsLosingChainEndsOncePlayStarts) {
    // Four full columns, no row-9 block equal to the current block.
    nlohmann::ordered_json doc = {
        {"score", 50}, {"currentNumIndex", 5}, {"nextIndex", 5}, {"canRevive", true}};
    doc["blocks"] = nlohmann::ordered_json::array();
    // Values alternate 1 and 2, so no column can merge and row 9 holds a 2 throughout. The current
    // 5 matches none of them, which is a lost board.
    for (int col = 0; col < 4; ++col) {
        for (int row = 0; row < 10; ++row)
            doc["blocks"].push_back(
                {{"col", col}, {"row", row}, {"num", 1 + row % 2}, {"isCoin", false}});
    }
    StoreRun(doc.dump());
    Relaunch();
    // The loss is not acted on during the restore: the game still waits for the tap, and only the
    // start of play ends it.
    EXPECT_EQ(gm().GameState(), State::TouchToPlay);
    StartPlaying();
    EXPECT_EQ(gm().GameState(), State::End);
    EXPECT_EQ(StateManager::instance()->RequestedStates().back(), ScreenName::END);
    EXPECT_EQ(Stored(), "") << "a lost run is not kept";
}

// Counters restored at the top of int stay there through merges and are stored as such.
TEST_F(RunSaveTest, CountersNearTheLimitSaturateAndStayPositive) {
    const int top = std::numeric_limits<int>::max();
    // The score starts three points below the top. The merge into a 3 is worth at least 2 * (3 -
    // 1) = 4, so a plain int sum would pass the limit and turn negative.
    StoreRun(R"({"score":)" + std::to_string(top - 3) + R"(,"RainbowCount":)" +
             std::to_string(top) + R"(,"hammerMatchCount":)" + std::to_string(top) +
             R"(,"spannerMatchCount":)" + std::to_string(top) +
             R"(,"currentNumIndex":2,"nextIndex":2,)"
             R"("blocks":[{"col":1,"row":0,"num":2,"isCoin":false}]})");
    Relaunch();
    ASSERT_EQ(gm().Score(), top - 3);
    StartPlaying();
    SetCurrent(2);
    ShootAndSettle(1);
    EXPECT_EQ(Column(1), std::vector<int>{3}) << "the shot merged";
    EXPECT_EQ(gm().Score(), top);
    EXPECT_EQ(gm().RainbowCount(), top);
    EXPECT_GE(gm().Parts().buttonHammer->MatchCount(), 0);
    eng->SetAppPaused(true);
    const auto doc = json::parse(Stored());
    EXPECT_EQ(doc["score"], top);
    // Read as 64 bits so that a stored number beyond int is seen as it is and not narrowed first.
    EXPECT_GE(doc["hammerMatchCount"].get<int64_t>(), 0);
    EXPECT_GE(doc["spannerMatchCount"].get<int64_t>(), 0);
}

TEST_F(RunSaveTest, AppPauseStoresTheRunAndNotBeforeItStarted) {
    Open();
    eng->SetAppPaused(true);
    EXPECT_EQ(Stored(), "") << "score 0 stores nothing";
    // The pause is lifted before play begins, so the second SetAppPaused(true) is a real change of
    // state and stores again.
    eng->SetAppPaused(false);
    StartPlaying();
    Put(1, 0, 4);
    gm().RestoreCounters({.score = 12});
    eng->SetAppPaused(true);
    const auto doc = json::parse(Stored());
    EXPECT_EQ(doc["score"], 12);
    EXPECT_EQ(doc["blocks"].size(), 1u);
}

}  // namespace
