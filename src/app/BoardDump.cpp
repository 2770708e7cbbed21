#include "app/BoardDump.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "data/GameData.h"
#include "data/Wallet.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UILabel.h"
#include "game/Block.h"
#include "game/GameManager.h"
#include "platform/AdStage.h"
#include "screens/GameState.h"
#include "screens/StateManager.h"
#include "screens/ad/AdOverlay.h"
#include "screens/gamebar/GameBarController.h"

namespace blendrix {

namespace {
using nlohmann::ordered_json;

ordered_json CellValue(const Cell& c) {
    if (!c.filled)
        return nullptr;
    if (c.coin)
        return "coin";
    return c.num;
}

// A preview slot: its value, or null while the slot is empty.
ordered_json PreviewValue(const Block* picture, int value) {
    return picture != nullptr ? ordered_json(value) : ordered_json();
}

// Rounded so dumps compare as text across runs and machines.
double Rounded(double v) {
    return std::round(v * 10000.0) / 10000.0;
}
}  // namespace

std::vector<const engine::Button*> VisibleButtons(const engine::Scene& scene) {
    std::vector<engine::Button*> all;
    scene.FindObjectsOfType<engine::Button>(all);
    std::vector<const engine::Button*> out;
    for (const engine::Button* b : all) {
        if (!b->IsInteractable())
            continue;
        // Hidden by a faded group (an exiting screen) or by a screen that is not showing.
        bool visible = true;
        for (const engine::Transform* t = &b->transform(); t != nullptr && visible;
             t = t->parent()) {
            if (auto* group = t->gameObject().GetComponent<engine::CanvasGroup>()) {
                visible = group->alpha > 0.01f || group->blocksRaycasts;
            }
            if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>())
                visible = visible && canvas->enabled();
            if (auto* state = t->gameObject().GetComponent<GameState>())
                visible = visible && state->isShowing;
        }
        if (visible)
            out.push_back(b);
    }
    std::sort(out.begin(), out.end(), [](const engine::Button* a, const engine::Button* b) {
        return a->gameObject().name < b->gameObject().name;
    });
    return out;
}

std::string DumpGame() {
    ordered_json out = ordered_json::object();
    GameManager* gm = GameManager::instance();
    StateManager* sm = StateManager::instance();
    out["state"] = gm ? StateName(gm->GameState()) : "None";
    out["mode"] = gm ? GamemodeName(gm->Mode()) : "Classic";
    out["score"] = gm ? gm->Score() : 0;
    out["shownScore"] = gm ? gm->CurrentDisplayScore() : 0;
    out["best"] = GameData::GetHighScore();
    ordered_json board = ordered_json::array();
    for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
        ordered_json column = ordered_json::array();
        for (int row = 0; row < Constant::MAX_ROW; ++row)
            column.push_back(gm ? CellValue(gm->GetBoard().At(col, row)) : nullptr);
        board.push_back(std::move(column));
    }
    out["board"] = std::move(board);
    const BoardRun* run = gm ? &gm->Run() : nullptr;
    out["current"] = run ? PreviewValue(gm->PreviewBlock(), run->Current()) : nullptr;
    out["next"] = run ? PreviewValue(gm->PreviewBlock01(), run->Next()) : nullptr;
    out["queue"] = {{"currentNum", run ? run->Queue().CurrentNum() : 0},
                    {"nextNum", run ? run->Queue().NextNum() : 0}};
    out["rainbowCount"] = gm ? gm->RainbowCount() : 0;
    out["diamonds"] = Wallet::Balance();
    // What the bar's counter shows, so a slip between it and the balance shows in a dump.
    const GameBarController* bar = GameBarController::instance();
    out["shownDiamonds"] =
        bar && bar->txtDiamondValue ? ordered_json(bar->txtDiamondValue->text) : ordered_json();
    out["screen"] = sm ? sm->CurrentStateName() : "";
    out["timeScale"] = Rounded(engine::Time::timeScale());
    out["holderY"] =
        gm && gm->Parts().blockHolder ? Rounded(gm->Parts().blockHolder->position().y) : 0.0;
    out["animating"] = gm ? gm->IsDoingAnimShoot() : false;
    out["sameTimeMerges"] = run ? run->SameTimeMerges() : 0;
    out["screens"] = sm ? sm->ShowingStates() : std::vector<std::string>{};
    ordered_json buttons = ordered_json::array();
    if (engine::Engine* eng = engine::Engine::TryGet()) {
        for (const engine::Button* b : VisibleButtons(eng->scene()))
            buttons.push_back(b->gameObject().name);
    }
    out["buttons"] = std::move(buttons);
    // Only while an ad is on screen, so the dumps of runs without ads stay as they were.
    if (AdStage* stage = AdOverlay::Stage(); stage != nullptr && stage->Showing() != nullptr) {
        out["ad"] =
            stage->Showing()->kind == AdShowKind::RewardedVideo ? "rewardedVideo" : "interstitial";
    }
    return out.dump();
}

}  // namespace blendrix
