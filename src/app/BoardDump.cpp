#include "app/BoardDump.h"

#include <cmath>

#include "data/GameData.h"
#include "engine/Time.h"
#include "game/Block.h"
#include "game/GameManager.h"
#include "game/ShootManager.h"
#include "screens/StateManager.h"

namespace blendrix {

namespace {
using nlohmann::ordered_json;

ordered_json BlockValue(const Block* b) {
    if (b == nullptr)
        return nullptr;
    if (b->isCoin)
        return "coin";
    return b->num;
}

// Rounded so dumps compare as text across runs and machines.
double Rounded(double v) {
    return std::round(v * 10000.0) / 10000.0;
}
}  // namespace

ordered_json DumpGame() {
    ordered_json out = ordered_json::object();
    GameManager* gm = GameManager::instance();
    ShootManager* shooter = ShootManager::instance();
    StateManager* sm = StateManager::instance();
    out["state"] = gm ? StateName(gm->gameState) : "None";
    out["mode"] = gm ? GamemodeName(gm->gamemode) : "Classic";
    out["score"] = gm ? gm->score : 0;
    out["shownScore"] = gm ? gm->currentDisplayScore : 0;
    out["best"] = GameData::GetHighScore();
    ordered_json board = ordered_json::array();
    for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
        ordered_json column = ordered_json::array();
        for (int row = 0; row < Constant::MAX_ROW; ++row)
            column.push_back(gm ? BlockValue(gm->blocks[col][row]) : nullptr);
        board.push_back(std::move(column));
    }
    out["board"] = std::move(board);
    out["current"] = gm ? BlockValue(gm->previewBlock) : nullptr;
    out["next"] = gm ? BlockValue(gm->previewBlock01) : nullptr;
    out["queue"] = {{"currentNum", shooter ? shooter->CurrentNum() : 0},
                    {"nextNum", shooter ? shooter->NextNum() : 0}};
    out["rainbowCount"] = gm ? gm->rainbowCount : 0;
    out["diamonds"] = GameData::GetDiamond();
    out["screen"] = sm ? sm->CurrentStateName() : "";
    out["timeScale"] = Rounded(engine::Time::timeScale());
    out["holderY"] = gm && gm->blockHolder ? Rounded(gm->blockHolder->position().y) : 0.0;
    out["animating"] = gm ? gm->isDoingAnimShoot : false;
    out["sameTimeMerges"] = gm ? gm->sameTimeMerges : 0;
    return out;
}

}  // namespace blendrix
