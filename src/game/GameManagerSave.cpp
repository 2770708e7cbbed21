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
#include "game/ShootManager.h"
#include "game/SpawnDiamondTimer.h"
#include "presentation/ButtonHammer.h"
#include "presentation/ButtonSpanner.h"

namespace blendrix {

namespace {
using nlohmann::ordered_json;

// The stored document may have been damaged or edited by hand: every member is
// checked, and a bad one counts as absent.
int ReadInt(const ordered_json& doc, const char* key, int absent) {
    auto it = doc.find(key);
    if (it == doc.end())
        return absent;
    if (it->is_number_integer()) {
        const auto v = it->get<int64_t>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    engine::Log::Warning(std::string("Stored run: \"") + key + "\" is not a whole number; ignored");
    return absent;
}

float ReadFloat(const ordered_json& doc, const char* key, float absent) {
    auto it = doc.find(key);
    if (it == doc.end())
        return absent;
    // A double past float's range does not convert.
    if (it->is_number() && std::fabs(it->get<double>()) <= std::numeric_limits<float>::max())
        return it->get<float>();
    engine::Log::Warning(std::string("Stored run: \"") + key + "\" is not a number; ignored");
    return absent;
}

bool ReadBool(const ordered_json& doc, const char* key, bool absent) {
    auto it = doc.find(key);
    if (it == doc.end())
        return absent;
    if (it->is_boolean())
        return it->get<bool>();
    engine::Log::Warning(std::string("Stored run: \"") + key + "\" is not true or false; ignored");
    return absent;
}

// A value index a block can hold: 0..11 (11 the rainbow block).
int ReadValueIndex(const ordered_json& doc, const char* key) {
    const int v = ReadInt(doc, key, 0);
    if (v < 0 || v > Constant::RAINBOW_BLOCK) {
        engine::Log::Warning(std::string("Stored run: \"") + key + "\" = " + std::to_string(v) +
                             " is no block value; ignored");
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
    engine::Log::Warning(std::string("Stored run: \"") + key + "\" is negative; ignored");
    return 0;
}
}  // namespace

ordered_json GameManager::BuildGameData() const {
    ordered_json doc = ordered_json::object();
    doc["hammerCount"] = hammerCount;
    doc["SpannerCount"] = spannerCount;
    doc["RainbowCount"] = rainbowCount;
    doc["gameDuration"] = gameDuration;
    doc["score"] = score;
    doc["blockHolderPosY"] =
        blockHolder ? blockHolder->position().y : Constant::BLOCKS_HOLDER_START_Y;
    doc["currentNumIndex"] = previewBlock ? previewBlock->num : 0;
    doc["hammerMatchCount"] = buttonHammer ? buttonHammer->matchCount : 0;
    doc["spannerMatchCount"] = buttonSpanner ? buttonSpanner->matchCount : 0;
    auto* shooter = ShootManager::instance();
    doc["nextIndex"] = shooter ? shooter->CurrentNum() : 0;
    ordered_json list = ordered_json::array();
    for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
        for (int row = 0; row < Constant::MAX_ROW; ++row) {
            const Block* b = blocks[col][row];
            if (b == nullptr)
                continue;
            ordered_json entry = ordered_json::object();
            entry["col"] = col;
            entry["row"] = row;
            entry["num"] = b->num;
            entry["isCoin"] = b->isCoin;
            // Added after the first format: the diamond a numbered block carries, written only
            // when there is one, so older readers and documents stay as they were.
            if (b->isHasCoin && !b->isCoin)
                entry["hasCoin"] = true;
            list.push_back(std::move(entry));
        }
    }
    doc["blocks"] = std::move(list);
    doc["canRevive"] = canRevive;
    return doc;
}

void GameManager::UpdateGameData(bool force) {
    *currentGameData = ordered_json::object();
    if (gameState == State::End || (score == 0 && !force))
        return;
    *currentGameData = BuildGameData();
    SaveGameData();
}

void GameManager::SaveGameData() {
    GameData::SaveGameData(currentGameData->dump());
}

void GameManager::ClearGameData() {
    GameData::SaveGameData("");
}

engine::RoutineHandle GameManager::StartRestore() {
    return StartRoutine(RestoreGame());
}

engine::Routine GameManager::RestoreGame() {
    if (!currentGameData->is_object()) {
        engine::Log::Warning("Stored run is not a JSON object; starting afresh");
        *currentGameData = ordered_json::object();
    }
    const ordered_json doc = *currentGameData;
    if (alertSignController)
        alertSignController->UpdateState(CheckAlert());
    isDoingAnimShoot = true;
    gameDuration = ReadFloat(doc, "gameDuration", 0);
    score = NonNegative(ReadInt(doc, "score", 0), "score");
    if (buttonHammer)
        buttonHammer->Restore(NonNegative(ReadInt(doc, "hammerMatchCount", 0), "hammerMatchCount"));
    if (buttonSpanner)
        buttonSpanner->Restore(
            NonNegative(ReadInt(doc, "spannerMatchCount", 0), "spannerMatchCount"));
    rainbowCount = NonNegative(ReadInt(doc, "RainbowCount", 0), "RainbowCount");
    hammerCount = NonNegative(ReadInt(doc, "hammerCount", 0), "hammerCount");
    spannerCount = NonNegative(ReadInt(doc, "SpannerCount", 0), "SpannerCount");
    if (buttonHammer)
        buttonHammer->UpdatePrice(hammerCount);
    if (buttonSpanner)
        buttonSpanner->UpdatePrice(spannerCount);
    canShowAdbreak = true;
    canRevive = ReadBool(doc, "canRevive", false);
    if (blockHolder) {
        engine::Vec3 p = blockHolder->position();
        p.y = gamemode == Gamemode::Time ? RestoredHolderY(doc) : Constant::BLOCKS_HOLDER_START_Y;
        blockHolder->SetPosition(p);
    }
    if (auto* shooter = ShootManager::instance()) {
        shooter->Restore(ReadValueIndex(doc, "currentNumIndex"), ReadValueIndex(doc, "nextIndex"));
    }
    StartRoutine(IncreaseScore(true));
    UpdatePreviewBlock01();

    co_await engine::WaitForSeconds(0.2f);

    if (auto it = doc.find("blocks"); it != doc.end()) {
        if (!it->is_array()) {
            engine::Log::Warning("Stored run: \"blocks\" is not a list; the board starts empty");
        } else {
            for (const ordered_json& entry : *it) {
                if (!entry.is_object()) {
                    engine::Log::Warning("Stored run: a block entry is not an object; skipped");
                    continue;
                }
                const int col = ReadInt(entry, "col", -1);
                const int row = ReadInt(entry, "row", -1);
                const bool isCoin = ReadBool(entry, "isCoin", false);
                const bool hasCoin = ReadBool(entry, "hasCoin", false);
                const int num = ReadInt(entry, "num", -1);
                if (!InBounds(col, row)) {
                    engine::Log::Warning("Stored run: a block outside the board; skipped");
                    continue;
                }
                if (blocks[col][row] != nullptr) {
                    engine::Log::Warning(
                        "Stored run: two blocks for one cell; the later one skipped");
                    continue;
                }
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
    StartRoutine(CheckAndShiftBlock(false));
    UpdateFlagWaitToBeatHighScore();
    if (alertSignController)
        alertSignController->UpdateState(CheckAlert());
    isStarted = true;
    co_await engine::NextFrame();
}

void GameManager::RestoreBlock(int col, int row, int num, bool isCoin, bool hasCoin) {
    if (!InBounds(col, row))
        return;
    Block* b = SpawnBlock();
    if (b == nullptr)
        return;
    b->transform().SetParent(blockHolder, false);
    b->transform().localPosition = {GetBlockX(col), -row * Constant::ROW_HEIGHT, 0};
    if (isCoin) {
        b->SetDiamond();
        hasDiamondOnboard = true;
    } else {
        b->SetNumber(num);
        // One diamond on the board at a time; it lasts its lifetime again from here.
        if (hasCoin && !hasDiamondOnboard) {
            b->SetIsHasDiamond(true, false);
            hasDiamondOnboard = true;
            if (spawnDiamondTimer)
                spawnDiamondTimer->SetState(TimerState::Spawned);
        }
    }
    blocks[col][row] = b;
    CheckConditionAndEnqueueBlock(b);
    b->transform().localScale = {0, 0, 1};
    engine::DOScale(b->transform(), 1.0f, 0.1f);
}

}  // namespace blendrix
