// Aiming, the shot and the preview hand-over.
#include <algorithm>

#include "board/BoardTiming.h"
#include "data/GameData.h"
#include "data/Wallet.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/graphics/Camera.h"
#include "engine/tween/Tweens.h"
#include "framework/SoundName.h"
#include "game/Block.h"
#include "game/GameManager.h"
#include "game/NotBlock.h"
#include "game/ScreenHost.h"
#include "game/VerticalLine.h"
#include "platform/Haptics.h"
#include "services/AudioSystem.h"

namespace blendrix {

namespace {
constexpr float PREVIEW_MOVE_TIME = BoardTiming::PREVIEW_MOVE;

// States in which a press or move does not aim.
bool AimBlocked(State s) {
    // TouchToPlay and the booster states still react to a release in OnPointerUp; this test stops
    // only the lane highlight and the ghost.
    switch (s) {
        case State::TouchToPlay:
        case State::PrepareToEnd:
        case State::End:
        case State::UseBoosterRemove:
        case State::UseBoosterRemove01:
        case State::UseBoosterSwap:
        case State::UseBoosterSwap01:
        case State::UseBoosterSwap02:
        case State::UseBoosterDouble:
        case State::UseBoosterDouble01:
            return true;
        // A state added to the enum lands here and aims unless it is listed above.
        default:
            return false;
    }
}

// The one column the tutorial accepts in each step, or -1 outside the tutorial.
int TutorialColumn(State s) {
    switch (s) {
        case State::TutorialStep00:
        case State::TutorialStep01:
            return 1;
        case State::TutorialStep02:
        case State::TutorialStep03:
        case State::TutorialStep04:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

// Each column owns the half-open range from half a ROW_WIDTH left of its centre up to, but not
// including, the same distance to the right, so a point on a border shared by two lanes belongs to
// the right-hand one. Returns -1 when the touch is outside the columns or there is no main camera.
int GameManager::GetColByTouchPos() const {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr)
        return -1;
    const float x = cam->ScreenToWorldPoint(touchPosition).x;
    for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
        const float c = GetBlockX(col);
        if (c - Constant::ROW_WIDTH / 2 <= x && x < c + Constant::ROW_WIDTH / 2)
            return col;
    }
    return -1;
}

int GameManager::GetHighestRowToShoot(int col) const {
    return run.LandingRow(col);
}

bool GameManager::CheckShoot(int col, int targetRow) const {
    return run.AcceptsShot(col, targetRow);
}

float GameManager::FlightTime(float distance) {
    return BoardTiming::FlightTime(distance);
}

void GameManager::OnPointerDown(engine::Vec2 screenPosition) {
    // Stored before PointerMoved, which finds the column through touchPosition.
    touchPosition = screenPosition;
    touchHeld = true;
    PointerMoved(false);
}
void GameManager::OnPointerDrag(engine::Vec2 screenPosition) {
    touchPosition = screenPosition;
    PointerMoved(true);
}

// Shows where a shot would land while the finger is down. isDrag is false for a press and true for
// a move, and the ghost uses it to choose between a delayed fade-in and appearing at once.
void GameManager::PointerMoved(bool isDrag) {
    int col = GetColByTouchPos();
    // Moves within one column stop here, so the ghost's fade is not restarted for every event.
    // During a shot currentPointerOn is not updated, so a finger that is still down aims with its
    // first move once the flag clears.
    if (col == currentPointerOn || isDoingAnimShoot)
        return;
    if (AimBlocked(gameState))
        return;
    const int tutorialCol = TutorialColumn(gameState);
    // Off the guided column the touch counts as outside the board: in TutorialStep00 a finger over
    // column 2 turns col into -1, and the loop below then hides the lanes.
    if (tutorialCol >= 0 && col != tutorialCol) {
        currentPointerOn = -1;
        parts.notBlock->Hide();
        col = -1;
    } else {
        currentPointerOn = col;
        if (col == -1)
            parts.notBlock->Hide();
    }
    bool shown = false;
    for (int i = 0; i < Constant::MAX_COLLUMN; ++i) {
        VerticalLine* lane = verticalLines[i];
        if (i == col) {
            const int row = GetHighestRowToShoot(col);
            // Only landing rows 0 to 9 get a lane and a ghost. Rows grow downwards, so row 3 puts
            // the ghost three ROW_HEIGHTs below the holder's origin.
            if (row >= 0 && row <= 9) {
                if (lane)
                    lane->Show();
                parts.notBlock->Show({GetBlockX(col), -row * Constant::ROW_HEIGHT, 0}, isDrag);
                shown = true;
            } else if (lane) {
                lane->Hide();
            }
        } else if (lane) {
            lane->Hide();
        }
    }
    if (!shown)
        parts.notBlock->Hide();
}

// A release acts by state and then ends the aim through OnpanelExit.
void GameManager::OnPointerUp(engine::Vec2 screenPosition) {
    touchPosition = screenPosition;
    touchHeld = false;
    const int col = GetColByTouchPos();
    const int row = GetHighestRowToShoot(col);
    // Taken before the switch, because Shoot changes the run and the same question asked
    // afterwards could get another answer.
    const bool ok = col != -1 && CheckShoot(col, row);
    switch (gameState) {
        case State::TouchToPlay:
            parts.screens->OnTapToPlay();
            isDoingAnimShoot = false;
            OnpanelExit(ok);
            break;
        case State::Playing:
            if (CheckShoot(col, row))
                Shoot(col, row);
            OnpanelExit(ok);
            break;
        case State::TutorialStep00:
        case State::TutorialStep01:
        case State::TutorialStep02:
        case State::TutorialStep03:
        case State::TutorialStep04:
            // The guided column is 1 or 2, so a release outside the board, with col at -1, cannot
            // match and sends the preview back.
            if (col == TutorialColumn(gameState)) {
                Shoot(col, row);
                OnpanelExit(ok);
            } else {
                OnpanelExit(false);
            }
            break;
        case State::UseBoosterRemove:
            CheckRowForRemoveBlockBooster(col);
            OnpanelExit(ok);
            break;
        case State::UseBoosterSwap:
            ChooseFirstBlockToSwap(col);
            OnpanelExit(ok);
            break;
        case State::UseBoosterSwap01:
            ChooseSecondBlockToSwap(col);
            OnpanelExit(ok);
            break;
        case State::UseBoosterDouble:
            ChooseBlockToDouble(col);
            OnpanelExit(ok);
            break;
        default:
            OnpanelExit(ok);
            break;
    }
}

void GameManager::OnPointerCancel() {
    touchHeld = false;
    OnpanelExit(false);
}

// Common end of every aim. With isShoot false the preview block also slides back to its place.
void GameManager::OnpanelExit(bool isShoot) {
    for (VerticalLine* lane : verticalLines) {
        if (lane)
            lane->Hide();
    }
    parts.notBlock->Hide();
    if (!isShoot)
        OnCancelShoot();
    // Without this reset, PointerMoved would take the next press on the same column as unchanged
    // and show nothing.
    currentPointerOn = -1;
}

void GameManager::OnCancelShoot() {
    if (previewBlock == nullptr)
        return;
    // Shoot refuses while this is set, so the block cannot be fired until it is back in place.
    isUpdatingPreviewBlock = true;
    Block* b = previewBlock;
    b->ResetBlockLocalPos();
    engine::DOMove(b->transform(), {Constant::PREVIEW_POS_X, Constant::PREVIEW_POS_Y, 0},
                   PREVIEW_MOVE_TIME)
        .SetUpdate(true)
        .OnComplete([this, b] {
            isUpdatingPreviewBlock = false;
            b->EnableDrag();
        });
}

// Fires the preview block: the run is told first, then the next preview moves up while the shot
// flies, and the board changes when the flight ends. The landing callback does not itself clear
// isDoingAnimShoot.
void GameManager::Shoot(int col, int targetRow) {
    if (col == -1 || isDoingAnimShoot || previewBlock == nullptr || isUpdatingPreviewBlock)
        return;
    if (!InBounds(col, targetRow))
        return;
    flagShootAndNoMerge = 0;
    isShooted = true;
    isDoingAnimShoot = true;
    AudioSystem::playEffect(SoundName::SHOOT);

    run.Launch(col, targetRow);
    // The block changes role here. Emptying previewBlock lets UpdatePreviewBlock fill the slot
    // while the shot is still in the air.
    shootingBlock = previewBlock;
    previewBlock = nullptr;
    Block* shot = shootingBlock;
    shot->transform().SetPosition({GetBlockX(col), Constant::PREVIEW_POS_Y, 0});
    shot->transform().SetParent(parts.blockHolder, true);

    // The tutorial sets the queue for each of its shots.
    auto tutorialHandOver = [&](int num, int next) {
        HideTutorialHand();
        // The queue is set before UpdatePreviewBlock, which writes its numbers on the blocks. The
        // pairs chain from 4, 4 through 4, 5 and 5, 3 to 3, 3, so the waiting block moves up with
        // the number it already shows.
        run.SetQueue(num, next);
        UpdatePreviewBlock();
    };
    switch (gameState) {
        case State::Playing:
            UpdatePreviewBlock();
            break;
        case State::TutorialStep00:
            tutorialHandOver(4, 5);
            break;
        case State::TutorialStep01:
            tutorialHandOver(5, 3);
            break;
        case State::TutorialStep02:
            tutorialHandOver(3, 3);
            break;
        case State::TutorialStep03:
        case State::TutorialStep04:
            // HandOver is passed false until the tutorial is finished, so these steps draw the
            // next number themselves.
            run.Queue().UpdateNum(engine::Engine::Get().random);
            UpdatePreviewBlock();
            HideTutorialHand();
            break;
        default:
            break;
    }

    // Measured after the reparenting, because target and localPosition are then both in the block
    // holder's space.
    const engine::Vec3 target = GetBlockPos(col, targetRow);
    const float distance = engine::Vec3::Distance(shot->transform().localPosition, target);
    const float duration = FlightTime(distance);
    shot->OnStartShoot();
    parts.notBlock->DoAnimShoot(duration);

    // Noted now because SetCell later puts the shot in this cell. It is despawned only if the
    // landing reports a diamond block.
    Block* occupant = blocks[col][targetRow];
    // The sound starts 0.1 before the landing: a flight of 0.25 waits 0.15, and one shorter than
    // 0.1 waits 0.
    if (GetBoard().At(col, targetRow).coin)
        StartRoutine(C_DiamondSound(std::clamp(duration - 0.1f, 0.0f, 10.0f)));
    // A tween left over from the preview would pull against the flight.
    engine::KillTweensOf(&shot->transform());
    // The run lands first and says what was hit. The shot must be in its cell before Merge looks
    // at the board.
    engine::DOLocalMove(shot->transform(), target, duration).OnComplete([this, shot, occupant] {
        const BoardRun::Landing landing = run.Land();
        if (landing.diamondBlock) {
            Wallet::Credit(1, DiamondReason::DiamondBlock);
            DespawnBlock(occupant);
            if (GameData::GetIsVibrate())
                Haptics::LightTick();
        }
        SetCell(landing.cell, shot);
        shootingBlock = nullptr;
        shot->OnFinishShoot();
        Merge();
        MoveBlocksUpALittle();
    });
}

engine::Routine GameManager::C_DiamondSound(float delay) {
    co_await engine::WaitForSecondsRealtime(delay);
    AudioSystem::playEffect(SoundName::DIAMOND_2);
}

// Works like a conveyor with two places: the small waiting block grows and moves up to be fired,
// and a new one slides in behind it. Shooting is locked until the first move completes.
void GameManager::UpdatePreviewBlock() {
    isUpdatingPreviewBlock = true;
    // On the first call, or after a failed spawn, nobody is waiting, so a block is made on the
    // spot. If that fails too, the lock is released and the queue stays as it was.
    if (previewBlock01 == nullptr) {
        previewBlock01 = SpawnBlock();
        if (previewBlock01 == nullptr) {
            isUpdatingPreviewBlock = false;
            return;
        }
        previewBlock01->transform().localScale = {0.8f, 0.8f, 1};
        previewBlock01->transform().SetPosition(
            {Constant::PREVIEW_POS_X, Constant::PREVIEW_01_POS_Y, 0});
    }
    // After the tutorial the queue moves on at once: it runs one step ahead of the screen.
    run.HandOver(engine::Engine::Get().random, GameData::isFinishTutorial());
    previewBlock = previewBlock01;
    previewBlock01 = nullptr;
    previewBlock->SetNumber(run.Current());
    Block* current = previewBlock;
    engine::DOScale(current->transform(), 1.0f, PREVIEW_MOVE_TIME).SetUpdate(true);
    engine::DOMove(current->transform(), {Constant::PREVIEW_POS_X, Constant::PREVIEW_POS_Y, 0},
                   PREVIEW_MOVE_TIME)
        .SetUpdate(true)
        .OnComplete([this, current] {
            isUpdatingPreviewBlock = false;
            current->EnableDrag();
        });

    // A failed spawn leaves this slot null, and the next call tries again.
    previewBlock01 = SpawnBlock();
    if (previewBlock01 != nullptr) {
        previewBlock01->SetNumber(run.Next());
        previewBlock01->transform().localScale = {0.8f, 0.8f, 1};
        previewBlock01->transform().SetPosition({Constant::PREVIEW_POS_X, -5.619f, 0});
        engine::DOMove(previewBlock01->transform(),
                       {Constant::PREVIEW_POS_X, Constant::PREVIEW_01_POS_Y, 0}, PREVIEW_MOVE_TIME)
            .SetUpdate(true);
    }
}

// Puts both preview blocks straight into their resting places from the restored queue, without
// tweens, so a shot is possible at once. It overwrites both pointers and despawns nothing, so
// neither slot may hold a block when it is called.
void GameManager::UpdatePreviewBlock01() {
    isUpdatingPreviewBlock = true;
    run.RestoreHandOver(engine::Engine::Get().random);
    previewBlock = SpawnBlock();
    if (previewBlock) {
        previewBlock->transform().SetPosition(
            {Constant::PREVIEW_POS_X, Constant::PREVIEW_POS_Y, 0});
        previewBlock->SetNumber(run.Current());
    }
    isUpdatingPreviewBlock = false;
    if (previewBlock)
        previewBlock->EnableDrag();
    previewBlock01 = SpawnBlock();
    if (previewBlock01) {
        previewBlock01->transform().localScale = {0.8f, 0.8f, 1};
        previewBlock01->transform().SetPosition(
            {Constant::PREVIEW_POS_X, Constant::PREVIEW_01_POS_Y, 0});
        previewBlock01->SetNumber(run.Next());
    }
}

}  // namespace blendrix
