// The run document: written when the app leaves or the mode changes, restored at launch.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "game/AlertSignController.h"
#include "game/Block.h"
#include "game/GPoolManager.h"
#include "game/GameManager.h"
#include "game/SpawnDiamondTimer.h"
#include "presentation/ButtonHammer.h"
#include "presentation/ButtonSpanner.h"

namespace blendrix {

namespace {
using nlohmann::ordered_json;

// Appended, not concatenated: GCC 12 mistakes the moves of `a + b + c` inlined into the
// restore routine for out-of-bounds copies.
void Ignored(const char* key, const std::string& why) {
    std::string message = "Stored run: \"";
    message += key;
    message += "\" ";
    message += why;
    engine::Log::Warning(message);
}

// The stored document may have been damaged or edited by hand: every member is
// checked, and a bad one counts as absent.
int ReadInt(const ordered_json& doc, const char* key, int absent) {
    // A missing key gives the default without a word, while a present but wrong value is logged
    // first. The other readers keep to the same split.
    auto it = doc.find(key);
    if (it == doc.end())
        return absent;
    if (it->is_number_integer()) {
        // Read wide and then checked, so that 3000000000 is refused and not cut down to some other
        // int. A number written as 5.0 is refused too, as it is not stored as an integer.
        const auto v = it->get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    Ignored(key, "is not a whole number; ignored");
    return absent;
}

float ReadFloat(const ordered_json& doc, const char* key, float absent) {
    auto it = doc.find(key);
    if (it == doc.end())
        return absent;
    // A double past float's range does not convert.
    if (it->is_number() && std::fabs(it->get<double>()) <= std::numeric_limits<float>::max())
        return it->get<float>();
    Ignored(key, "is not a number; ignored");
    return absent;
}

bool ReadBool(const ordered_json& doc, const char* key, bool absent) {
    auto it = doc.find(key);
    if (it == doc.end())
        return absent;
    // Only true and false count; the numbers 0 and 1 are refused.
    if (it->is_boolean())
        return it->get<bool>();
    Ignored(key, "is not true or false; ignored");
    return absent;
}

// A value index a block can hold: 0..11 (11 the rainbow block).
int ReadValueIndex(const ordered_json& doc, const char* key) {
    // The fallback 0 is itself a valid block value, so the queue gets a usable number from any
    // document.
    const int v = ReadInt(doc, key, 0);
    if (v < 0 || v > Constant::RAINBOW_BLOCK) {
        Ignored(key, "= " + std::to_string(v) + " is no block value; ignored");
        return 0;
    }
    return v;
}

// A Time board comes back at the height it was stored at, so quitting undoes no sinking.
// Below the end line no block could still be on the board; above the start it never goes.
float RestoredHolderY(const ordered_json& doc) {
    const float y = ReadFloat(doc, "blockHolderPosY", Constant::BLOCKS_HOLDER_START_Y);
    const float clamped = std::clamp(y, Constant::END_POS_Y, Constant::BLOCKS_HOLDER_START_Y);
    if (clamped != y)
        engine::Log::Warning("Stored run: \"blockHolderPosY\" is off the board; kept in range");
    return clamped;
}

int NonNegative(int v, const char* key) {
    if (v >= 0)
        return v;
    Ignored(key, "is negative; ignored");
    return 0;
}
}  // namespace

ordered_json GameManager::BuildGameData() const {
    // The keys, with their mixed capitals, are the storage format: RestoreGame looks them up
    // letter by letter, and a renamed key would read as absent. The ordered type keeps them in the
    // order they are added here.
    ordered_json doc = ordered_json::object();
    doc["hammerCount"] = run.PaidUses(BoosterKind::Hammer);
    doc["SpannerCount"] = run.PaidUses(BoosterKind::Spanner);
    doc["RainbowCount"] = run.RainbowCount();
    doc["gameDuration"] = gameDuration;
    doc["score"] = run.Score();
    doc["blockHolderPosY"] =
        parts.blockHolder ? parts.blockHolder->position().y : Constant::BLOCKS_HOLDER_START_Y;
    doc["currentNumIndex"] = previewBlock ? run.Current() : 0;
    doc["hammerMatchCount"] = run.MatchCount(BoosterKind::Hammer);
    doc["spannerMatchCount"] = run.MatchCount(BoosterKind::Spanner);
    doc["nextIndex"] = run.Queue().CurrentNum();
    ordered_json list = ordered_json::array();
    for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
        for (int row = 0; row < Constant::MAX_ROW; ++row) {
            // Cells are taken from the run's board and not from the blocks on screen, so an
            // animation in progress doesn't affect what is saved.
            const Cell& cell = GetBoard().At(col, row);
            if (!cell.filled)
                continue;
            ordered_json entry = ordered_json::object();
            entry["col"] = col;
            entry["row"] = row;
            entry["num"] = cell.num;
            entry["isCoin"] = cell.coin;
            // Added after the first format: the diamond a numbered block carries, written only
            // when there is one, so older readers and documents stay as they were.
            if (cell.diamond && !cell.coin)
                entry["hasCoin"] = true;
            list.push_back(std::move(entry));
        }
    }
    doc["blocks"] = std::move(list);
    doc["canRevive"] = run.CanRevive();
    return doc;
}

void GameManager::UpdateGameData(bool force) {
    *currentGameData = ordered_json::object();
    // force only overrides the zero score; a finished run is never written. On this early return
    // the copy in memory is left empty and the stored text stays as it was.
    if (gameState == State::End || (Score() == 0 && !force))
        return;
    *currentGameData = BuildGameData();
    SaveGameData();
}

void GameManager::SaveGameData() {
    GameData::SaveGameData(currentGameData->dump());
}

// Clears the stored text only; currentGameData in memory is left alone.
void GameManager::ClearGameData() {
    GameData::SaveGameData("");
}

engine::RoutineHandle GameManager::StartRestore() {
    return StartRoutine(RestoreGame());
}

engine::Routine GameManager::RestoreGame() {
    // With an empty object each read below gives its default, so a damaged document leads to a
    // fresh start through the same steps.
    if (!currentGameData->is_object()) {
        engine::Log::Warning("Stored run is not a JSON object; starting afresh");
        *currentGameData = ordered_json::object();
    }
    // A copy, because the routine waits before it reads the blocks, and UpdateGameData may replace
    // the shared document during that time.
    const ordered_json doc = *currentGameData;
    parts.alertSignController->UpdateState(CheckAlert());
    isDoingAnimShoot = true;
    gameDuration = ReadFloat(doc, "gameDuration", 0);
    BoardRun::Counters counters;
    counters.score = NonNegative(ReadInt(doc, "score", 0), "score");
    // The match counts go in through RestoreCharge, which also brings the buttons up to date and
    // may grant a free use. The other counters are gathered first and handed to the run in one go.
    RestoreCharge(BoosterKind::Hammer,
                  NonNegative(ReadInt(doc, "hammerMatchCount", 0), "hammerMatchCount"));
    RestoreCharge(BoosterKind::Spanner,
                  NonNegative(ReadInt(doc, "spannerMatchCount", 0), "spannerMatchCount"));
    counters.rainbowCount = NonNegative(ReadInt(doc, "RainbowCount", 0), "RainbowCount");
    counters.hammerCount = NonNegative(ReadInt(doc, "hammerCount", 0), "hammerCount");
    counters.spannerCount = NonNegative(ReadInt(doc, "SpannerCount", 0), "SpannerCount");
    // Absent or damaged counts as false, so a broken document doesn't hand out a revive.
    counters.canRevive = ReadBool(doc, "canRevive", false);
    RestoreCounters(counters);
    canShowAdbreak = true;
    engine::Vec3 p = parts.blockHolder->position();
    // Only a Time board gets its stored height back; in other modes the holder returns to the
    // start. x and z stay as they are.
    p.y = gamemode == Gamemode::Time ? RestoredHolderY(doc) : Constant::BLOCKS_HOLDER_START_Y;
    parts.blockHolder->SetPosition(p);
    run.SetQueue(ReadValueIndex(doc, "currentNumIndex"), ReadValueIndex(doc, "nextIndex"));
    // The run got its score in RestoreCounters above, so the display now counts up to it.
    StartRoutine(IncreaseScore(true));
    UpdatePreviewBlock01();

    co_await engine::WaitForSeconds(0.2f);

    if (auto it = doc.find("blocks"); it != doc.end()) {
        if (!it->is_array()) {
            engine::Log::Warning("Stored run: \"blocks\" is not a list; the board starts empty");
        } else {
            // Each entry is judged on its own: a bad one is logged and skipped, and the rest of
            // the board is still restored.
            for (const ordered_json& entry : *it) {
                if (!entry.is_object()) {
                    engine::Log::Warning("Stored run: a block entry is not an object; skipped");
                    continue;
                }
                // The default -1 makes a missing col or row fail the bounds check, and a missing
                // num fail the value check further down.
                const int col = ReadInt(entry, "col", -1);
                const int row = ReadInt(entry, "row", -1);
                const bool isCoin = ReadBool(entry, "isCoin", false);
                const bool hasCoin = ReadBool(entry, "hasCoin", false);
                const int num = ReadInt(entry, "num", -1);
                // Has to come before the lookup of the cell, which would otherwise be made with an
                // index outside the board.
                if (!InBounds(col, row)) {
                    engine::Log::Warning("Stored run: a block outside the board; skipped");
                    continue;
                }
                // The first entry for a cell wins. RestoreBlock fills the board at once, so
                // entries later in the same list are caught here.
                if (GetBoard().At(col, row).filled) {
                    engine::Log::Warning(
                        "Stored run: two blocks for one cell; the later one skipped");
                    continue;
                }
                // Coins are exempt because RestoreBlock gives them no number; their num is not
                // shown.
                if (!isCoin && (num < 0 || num > Constant::RAINBOW_BLOCK)) {
                    engine::Log::Warning("Stored run: a block value outside 0..11; skipped");
                    continue;
                }
                RestoreBlock(col, row, num, isCoin, hasCoin);
            }
        }
    }
    if (gamemode == Gamemode::Classic)
        GameData::InfUpdate();
    // The stored board may have been caught in the middle of a chain, so it goes through a normal
    // shift and merge. When the state is None, the end of that chain sets TouchToPlay.
    StartRoutine(CheckAndShiftBlock(false));
    // Needs the restored score, so it comes after RestoreCounters.
    UpdateFlagWaitToBeatHighScore();
    // Asked a second time because the first answer was given before the blocks were back on the
    // board.
    parts.alertSignController->UpdateState(CheckAlert());
    isStarted = true;
    co_await engine::NextFrame();
}

void GameManager::RestoreCounters(const BoardRun::Counters& counters) {
    // The run comes first, so that the buttons fetch prices that fit the restored counters.
    run.Restore(counters);
    parts.buttonHammer->UpdatePrice();
    parts.buttonSpanner->UpdatePrice();
}

void GameManager::RestoreBlock(int col, int row, int num, bool isCoin, bool hasCoin) {
    // The run has the last word: if it refuses the block, none is spawned, and the screen shows
    // nothing the board doesn't hold.
    if (!run.RestoreBlock(col, row, num, isCoin, hasCoin))
        return;
    Block* b = SpawnBlock();
    if (b == nullptr)
        return;
    b->transform().SetParent(parts.blockHolder, false);
    // Measured from the holder, so the parent is set first. Rows run downwards: row 0 is at height
    // 0 and row 3 at minus three row heights.
    b->transform().localPosition = {GetBlockX(col), -row * Constant::ROW_HEIGHT, 0};
    if (isCoin)
        b->SetDiamond();
    else
        b->SetNumber(num);
    // One diamond on the board at a time; it lasts its lifetime again from here.
    if (GetBoard().At(col, row).diamond) {
        b->SetIsHasDiamond(true, false);
        parts.spawnDiamondTimer->SetState(TimerState::Spawned);
    }
    SetCell({col, row}, b);
    // Starts at no size and grows to full within a tenth of a second.
    b->transform().localScale = {0, 0, 1};
    engine::DOScale(b->transform(), 1.0f, 0.1f);
}

}  // namespace blendrix
