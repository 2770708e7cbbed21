#include "screens/GameKeys.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/graphics/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UIImage.h"
#include "framework/ScreenName.h"
#include "game/Block.h"
#include "game/Constant.h"
#include "game/GameManager.h"
#include "screens/StateManager.h"
#include "screens/game/StateGame.h"
#include "screens/pause/StatePause.h"
#include "ui/KeyFocus.h"

namespace blendrix {

namespace {
using engine::Input;
using engine::KeyCode;
using Direction = engine::FocusNavigator::Direction;

bool Down(KeyCode key) {
    return Input::GetKeyDown(key);
}

bool AnyKeyDown() {
    for (int k = 0; k < static_cast<int>(KeyCode::COUNT); ++k) {
        if (Down(static_cast<KeyCode>(k)))
            return true;
    }
    return false;
}

// A booster waits for a block to be picked: that pick is the pointer's.
bool PickingBlock(State s) {
    return s == State::UseBoosterRemove || s == State::UseBoosterSwap ||
           s == State::UseBoosterSwap01 || s == State::UseBoosterDouble;
}

// A booster has its blocks and is at work on them: nothing to aim or pick meanwhile.
bool BoosterAtWork(State s) {
    return s == State::UseBoosterRemove01 || s == State::UseBoosterSwap02 ||
           s == State::UseBoosterDouble01;
}
}  // namespace

void GameKeys::Update() {
    if (Input::GetMouseButtonDown(0)) {
        // The touch takes over: the board's own road already has it.
        fingerDown = false;
        following = false;
        barFocus = false;
        showOnMenu = false;
        if (focus != nullptr)
            focus->Hide();
    }
    if (const StateManager* sm = StateManager::instance();
        sm != nullptr && sm->CurrentStateName() != screen) {
        screen = sm->CurrentStateName();
        if (focus != nullptr)
            focus->Forget();
    }
    CommonKeys();
    // No key this frame and nothing of the keys' own under way: neither road below does
    // anything, so the raycast that picks one (a walk over the whole UI) is skipped.
    if (!AnyKeyDown() && !following && !fingerDown && !barFocus && !showOnMenu && pickColumn < 0 &&
        (focus == nullptr || !focus->Visible())) {
        return;
    }
    if (BoardTakesKeys()) {
        BoardKeys();
        return;
    }
    if (fingerDown)
        Lift();
    DropPick();
    barFocus = false;
    MenuKeys();
}

bool GameKeys::BoardTakesKeys() const {
    const StateManager* sm = StateManager::instance();
    if (sm == nullptr || sm->stateGame == nullptr || !sm->stateGame->TouchActive())
        return false;
    const engine::EventSystem* events = engine::EventSystem::CurrentIn(gameObject().scene());
    if (events == nullptr)
        return false;
    const engine::GameObject* hit = events->RaycastTop(ColumnPoint(FIRST_COLUMN));
    return hit != nullptr && hit == &sm->stateGame->panelTouch->gameObject();
}

engine::Vec2 GameKeys::ColumnPoint(int col) const {
    // The point a tap on the column would touch, level with the middle of the board.
    const engine::Camera* cam = engine::Camera::main();
    return cam != nullptr ? cam->WorldToScreenPoint({GameManager::GetBlockX(col), 0, 0})
                          : engine::Vec2{};
}

void GameKeys::CommonKeys() {
    const StateManager* sm = StateManager::instance();
    if (Down(KeyCode::P) && sm != nullptr) {
        const std::string current = sm->CurrentStateName();
        if (current == ScreenName::GAME || current == ScreenName::PAUSE) {
            if (fingerDown)
                Lift();
            if (PressButton("OnPauseClicked"))
                showOnMenu = true;
        }
    }
    for (const auto& [key, name] :
         {std::pair{KeyCode::H, "OnHammerClicked"}, std::pair{KeyCode::S, "OnSpannerClicked"}}) {
        if (!Down(key))
            continue;
        // The finger goes to the button, as it would on a phone.
        if (fingerDown)
            Lift();
        PressButton(name);
    }
    if (Down(KeyCode::M) && sm != nullptr && sm->statePause != nullptr)
        sm->statePause->OnSoundButtonClicked();
    if (Down(KeyCode::Escape))
        showOnMenu = true;
}

void GameKeys::BoardKeys() {
    int digit = -1;
    for (int i = 0; i < Constant::MAX_COLLUMN; ++i) {
        if (Down(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i)))
            digit = i;
    }
    if (barFocus) {
        if (digit < 0) {
            MenuKeys();
            return;
        }
        barFocus = false;
    }
    if (focus != nullptr && focus->Visible())
        focus->Hide();
    Follow();
    if (Down(KeyCode::Tab) && focus != nullptr && focus->Next(false)) {
        barFocus = true;
        if (fingerDown)
            Lift();
        return;
    }
    const GameManager* gm = GameManager::instance();
    if (gm == nullptr)
        return;
    if (PickingBlock(gm->GameState())) {
        PickKeys();
        return;
    }
    // The ring goes with the pick; the tool flies to the block on its own.
    DropPick();
    if (BoosterAtWork(gm->GameState()))
        return;
    if (digit >= 0)
        Aim(digit);
    if (Down(KeyCode::Left))
        Aim(column < 0 ? Constant::MAX_COLLUMN - 1 : std::max(0, column - 1));
    if (Down(KeyCode::Right))
        Aim(column < 0 ? 0 : std::min(Constant::MAX_COLLUMN - 1, column + 1));
    if (Down(KeyCode::Space) || Down(KeyCode::Enter) || Down(KeyCode::Up))
        Shoot();
}

void GameKeys::PickKeys() {
    if (fingerDown)
        Lift();
    int digit = -1;
    for (int i = 0; i < Constant::MAX_COLLUMN; ++i) {
        if (Down(static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + i)))
            digit = i;
    }
    // The first key shows the ring on the aimed (or named) column's block nearest the
    // shooter; only later keys move it or pick.
    if (pickColumn < 0 &&
        (digit >= 0 || Down(KeyCode::Left) || Down(KeyCode::Right) || Down(KeyCode::Up) ||
         Down(KeyCode::Down) || Down(KeyCode::Enter) || Down(KeyCode::Space))) {
        MovePick(digit >= 0 ? digit : column >= 0 ? column : FIRST_COLUMN, 0);
        return;
    }
    if (pickColumn < 0)
        return;
    if (digit >= 0)
        MovePick(digit, 0);
    if (Down(KeyCode::Left))
        MovePick(pickColumn - 1, 0);
    if (Down(KeyCode::Right))
        MovePick(pickColumn + 1, 0);
    // Rows count from the top of the board: Up goes toward row 0.
    if (Down(KeyCode::Up))
        MovePick(pickColumn, -1);
    if (Down(KeyCode::Down))
        MovePick(pickColumn, +1);
    GameManager* gm = GameManager::instance();
    if (gm == nullptr)
        return;
    const bool press = Down(KeyCode::Enter) || Down(KeyCode::Space);
    // The block may have gone (a removal, a swap): the ring follows what is left.
    MovePick(pickColumn, 0);
    if (press && pickColumn >= 0) {
        const engine::Vec2 at = BlockPoint(pickColumn, pickRow);
        gm->OnPointerDown(at);
        gm->OnPointerUp(at);
    }
}

void GameKeys::MovePick(int col, int rowStep) {
    const GameManager* gm = GameManager::instance();
    if (gm == nullptr)
        return;
    auto rowsIn = [gm](int c) {
        std::vector<int> rows;
        for (int r = 0; r < Constant::MAX_ROW; ++r) {
            if (gm->BlockAt(c, r) != nullptr)
                rows.push_back(r);
        }
        return rows;
    };
    // Columns without blocks are stepped over in the direction of the move; a first mark
    // looks right, then left.
    const int dir = pickColumn >= 0 && col < pickColumn ? -1 : 1;
    col = std::clamp(col, 0, Constant::MAX_COLLUMN - 1);
    std::vector<int> rows;
    for (int c = col; c >= 0 && c < Constant::MAX_COLLUMN && rows.empty(); c += dir) {
        rows = rowsIn(c);
        col = c;
    }
    if (rows.empty() && pickColumn >= 0) {
        col = pickColumn;
        rows = rowsIn(col);
    }
    for (int c = col; c >= 0 && rows.empty(); --c) {
        rows = rowsIn(c);
        col = c;
    }
    if (rows.empty()) {
        pickColumn = pickRow = -1;
        if (focus != nullptr)
            focus->Hide();
        return;
    }
    int at = static_cast<int>(rows.size()) - 1;  // a new column: its block nearest the shooter
    if (col == pickColumn) {
        at = static_cast<int>(std::lower_bound(rows.begin(), rows.end(), pickRow) - rows.begin());
        at += rowStep;
    }
    at = std::clamp(at, 0, static_cast<int>(rows.size()) - 1);
    pickColumn = col;
    pickRow = rows[static_cast<size_t>(at)];
    if (focus == nullptr)
        return;
    // The ring goes round the block's cell as the screen shows it.
    const engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr)
        return;
    const engine::Vec3 w = gm->BlockAt(pickColumn, pickRow)->transform().position();
    const engine::Vec2 a =
        cam->WorldToScreenPoint({w.x - Constant::ROW_WIDTH / 2, w.y + Constant::ROW_HEIGHT / 2, 0});
    const engine::Vec2 b =
        cam->WorldToScreenPoint({w.x + Constant::ROW_WIDTH / 2, w.y - Constant::ROW_HEIGHT / 2, 0});
    const engine::Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                         std::fabs(b.y - a.y)};
    focus->MarkArea(r, r.h * 0.18f);
}

void GameKeys::DropPick() {
    if (pickColumn < 0)
        return;
    pickColumn = pickRow = -1;
    if (focus != nullptr && !focus->Visible())
        focus->Hide();
}

engine::Vec2 GameKeys::BlockPoint(int col, int row) const {
    const GameManager* gm = GameManager::instance();
    const engine::Camera* cam = engine::Camera::main();
    if (gm == nullptr || cam == nullptr || col < 0 || col >= Constant::MAX_COLLUMN || row < 0 ||
        row >= Constant::MAX_ROW || gm->BlockAt(col, row) == nullptr)
        return {};
    return cam->WorldToScreenPoint(gm->BlockAt(col, row)->transform().position());
}

void GameKeys::MenuKeys() {
    if (focus == nullptr)
        return;
    if (showOnMenu && !BoardTakesKeys()) {
        showOnMenu = false;
        focus->Show();
    }
    static constexpr std::pair<KeyCode, Direction> ARROWS[] = {{KeyCode::Left, Direction::Left},
                                                               {KeyCode::Right, Direction::Right},
                                                               {KeyCode::Up, Direction::Up},
                                                               {KeyCode::Down, Direction::Down}};
    for (const auto& [key, dir] : ARROWS) {
        if (Down(key))
            focus->Move(dir);
    }
    // On the board's bar Tab runs out back to the board; a menu's buttons go round.
    if (Down(KeyCode::Tab) && !focus->Next(!barFocus))
        barFocus = false;
    if (Down(KeyCode::Enter) || Down(KeyCode::Space))
        focus->Press();
}

void GameKeys::Aim(int col) {
    column = col;
    following = true;
    showOnMenu = true;
    GameManager* gm = GameManager::instance();
    if (gm == nullptr)
        return;
    const engine::Vec2 at = ColumnPoint(col);
    if (fingerDown) {
        gm->OnPointerDrag(at);
    } else {
        gm->OnPointerDown(at);
        fingerDown = true;
    }
    pressedIn = gm->GameState();
    pressedWhileShooting = gm->IsDoingAnimShoot();
}

void GameKeys::Shoot() {
    GameManager* gm = GameManager::instance();
    if (gm == nullptr)
        return;
    if (column < 0)
        column = FIRST_COLUMN;
    showOnMenu = true;
    const engine::Vec2 at = ColumnPoint(column);
    if (!fingerDown)
        gm->OnPointerDown(at);  // a tap
    gm->OnPointerUp(at);
    fingerDown = false;
    following = true;
}

void GameKeys::Lift() {
    fingerDown = false;
    if (GameManager* gm = GameManager::instance())
        gm->OnPointerCancel();
}

void GameKeys::Follow() {
    const GameManager* gm = GameManager::instance();
    if (!following || column < 0 || gm == nullptr || gm->IsDoingAnimShoot())
        return;
    if (PickingBlock(gm->GameState()) || BoosterAtWork(gm->GameState()))
        return;
    // A press the game could not take (a shot in flight, a state that does not aim)
    // is made again once that has passed.
    const bool swallowed =
        gm->CurrentPointerOn() != column && (gm->GameState() != pressedIn || pressedWhileShooting);
    if (!fingerDown || swallowed)
        Aim(column);
}

bool GameKeys::PressButton(const char* name) {
    for (engine::Button* b : engine::FocusNavigator::Reachable(gameObject().scene())) {
        if (b->gameObject().name == name) {
            b->Click();
            return true;
        }
    }
    return false;
}

}  // namespace blendrix
