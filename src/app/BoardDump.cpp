/*
 * Writes the state of the game as one line of JSON and works out which buttons could be pressed.
 * DumpGame takes its values from the game manager, the state manager, the game bar and the stored
 * data, and appends them through one JsonLine to a single string. Where a manager is missing a
 * fixed value stands in, so the keys and their order do not change, apart from "ad".
 * VisibleButtons fills the "buttons" array, sorted by name so the text does not hang on the order
 * of the scene search.
 */
#include "app/BoardDump.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "app/JsonLine.h"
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
// The JSON type tells the cases apart: null for an empty cell, a string for a coin, a number for a
// block. The filled test comes first, so a number or coin flag left behind in an empty cell is not
// printed.
void CellValue(JsonLine& out, const Cell& c) {
    if (!c.filled)
        out.Null();
    else if (c.coin)
        out.String("coin");
    else
        out.Int(c.num);
}

// A preview slot: its value, or null while the slot is empty.
void PreviewValue(JsonLine& out, const Block* picture, int value) {
    // The picture decides, not the number: a value the queue still holds for an empty slot comes
    // out as null.
    if (picture != nullptr)
        out.Int(value);
    else
        out.Null();
}

// Rounded so dumps compare as text across runs and machines.
double Rounded(double v) {
    // Keeps four decimals: 0.33333 becomes 3333.3, then 3333, then 0.3333.
    return std::round(v * 10000.0) / 10000.0;
}
}  // namespace

std::vector<const engine::Button*> VisibleButtons(const engine::Scene& scene) {
    std::vector<engine::Button*> all;
    scene.FindObjectsOfType<engine::Button>(all);
    // Whether each object and all above it let a button show, worked out once per object:
    // the buttons of a screen share most of their ancestors.
    std::unordered_map<const engine::Transform*, bool> shows;
    // A lambda cannot call itself by name, so it gets itself as its first argument.
    auto showing = [&](auto& self, const engine::Transform* t) -> bool {
        if (t == nullptr)
            return true;
        // An ancestor judged for an earlier button ends the climb here.
        if (auto it = shows.find(t); it != shows.end())
            return it->second;
        // A group hides its content when alpha is 0.01 or less and it also lets presses through.
        // With alpha 0 but blocksRaycasts still on, the group counts as showing.
        bool visible = true;
        // Hidden by a faded group (an exiting screen) or by a screen that is not showing.
        if (auto* group = t->gameObject().GetComponent<engine::CanvasGroup>())
            visible = group->alpha > 0.01f || group->blocksRaycasts;
        if (auto* canvas = t->gameObject().GetComponent<engine::Canvas>())
            visible = visible && canvas->enabled();
        if (auto* state = t->gameObject().GetComponent<GameState>())
            visible = visible && state->isShowing;
        // The parent is not asked once this object is known to be hidden, so its ancestors may
        // stay out of the map until another button needs them.
        visible = visible && self(self, t->parent());
        shows.emplace(t, visible);
        return visible;
    };
    std::vector<const engine::Button*> out;
    for (const engine::Button* b : all) {
        if (showing(showing, &b->transform()) && b->IsInteractable())
            out.push_back(b);
    }
    // Buttons that share a name may come out in either order; the dump prints names alone, so its
    // text stays the same.
    std::sort(out.begin(), out.end(), [](const engine::Button* a, const engine::Button* b) {
        return a->gameObject().name < b->gameObject().name;
    });
    return out;
}

std::string DumpGame() {
    GameManager* gm = GameManager::instance();
    StateManager* sm = StateManager::instance();
    std::string text;
    text.reserve(1024);
    JsonLine out(text);
    out.BeginObject();
    out.Key("state").String(gm ? StateName(gm->GameState()) : "None");
    out.Key("mode").String(gm ? GamemodeName(gm->Mode()) : "Classic");
    out.Key("score").Int(gm ? gm->Score() : 0);
    out.Key("shownScore").Int(gm ? gm->CurrentDisplayScore() : 0);
    out.Key("best").Int(GameData::GetHighScore());
    out.Key("board").BeginArray();
    // The outer array holds columns: board[2][0] is column 2, row 0.
    for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
        out.BeginArray();
        for (int row = 0; row < Constant::MAX_ROW; ++row) {
            if (gm)
                CellValue(out, gm->GetBoard().At(col, row));
            else
                out.Null();
        }
        out.EndArray();
    }
    out.EndArray();
    // Null exactly when gm is null, so a test of run below also covers the use of gm beside it.
    const BoardRun* run = gm ? &gm->Run() : nullptr;
    out.Key("current");
    if (run)
        PreviewValue(out, gm->PreviewBlock(), run->Current());
    else
        out.Null();
    out.Key("next");
    if (run)
        PreviewValue(out, gm->PreviewBlock01(), run->Next());
    else
        out.Null();
    // Straight from the queue, whether or not the preview pictures exist, unlike "current" and
    // "next" above.
    out.Key("queue").BeginObject();
    out.Key("currentNum").Int(run ? run->Queue().CurrentNum() : 0);
    out.Key("nextNum").Int(run ? run->Queue().NextNum() : 0);
    out.EndObject();
    out.Key("rainbowCount").Int(gm ? gm->RainbowCount() : 0);
    out.Key("diamonds").Int(Wallet::Balance());
    // What the bar's counter shows, so a slip between it and the balance shows in a dump.
    const GameBarController* bar = GameBarController::instance();
    out.Key("shownDiamonds");
    if (bar && bar->txtDiamondValue)
        out.String(bar->txtDiamondValue->text);
    else
        out.Null();
    out.Key("screen").String(sm ? sm->CurrentStateName() : "");
    out.Key("timeScale").Number(Rounded(engine::Time::timeScale()));
    out.Key("holderY").Number(
        gm && gm->Parts().blockHolder ? Rounded(gm->Parts().blockHolder->position().y) : 0.0);
    out.Key("animating").Bool(gm ? gm->IsDoingAnimShoot() : false);
    out.Key("sameTimeMerges").Int(run ? run->SameTimeMerges() : 0);
    out.Key("screens").BeginArray();
    if (sm) {
        for (const std::string& name : sm->ShowingStates())
            out.String(name);
    }
    out.EndArray();
    out.Key("buttons").BeginArray();
    // Without an engine the array is still written, but empty.
    if (engine::Engine* eng = engine::Engine::TryGet()) {
        for (const engine::Button* b : VisibleButtons(eng->scene()))
            out.String(b->gameObject().name);
    }
    out.EndArray();
    // Only while an ad is on screen, so the dumps of runs without ads stay as they were.
    if (AdStage* stage = AdOverlay::Stage(); stage != nullptr && stage->Showing() != nullptr) {
        out.Key("ad").String(stage->Showing()->kind == AdShowKind::RewardedVideo ? "rewardedVideo"
                                                                                 : "interstitial");
    }
    out.EndObject();
    return text;
}

}  // namespace blendrix
