// The board's movement and the end of a run.
#include <algorithm>

#include "ads/AdsManager.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/ScreenName.h"
#include "game/AlertSignController.h"
#include "game/Block.h"
#include "game/GameManager.h"
#include "game/ScreenHost.h"
#include "game/ShootManager.h"
#include "services/AudioSystem.h"
#include "services/GooglePlayerServiceMgr.h"

namespace blendrix {

void GameManager::MoveBlocksDown() {
    if (blockHolder == nullptr)
        return;
    engine::KillTweensOf(blockHolder);
    const bool alert = CheckAlert();
    float step = engine::Time::fixedDeltaTime() * Constant::BLOCKS_DOWN_SPEED;
    if (alert)
        step *= 0.5f;
    engine::Vec3 p = blockHolder->position();
    p.y -= step;
    blockHolder->SetPosition(p);
    if (alertSignController)
        alertSignController->UpdateState(alert);
    if (CheckEndGame())
        SetState(State::PrepareToEnd);
}

void GameManager::LiftHolder(float by, float duration) {
    if (blockHolder == nullptr)
        return;
    isMovingUp = true;
    engine::KillTweensOf(blockHolder);
    const float y = std::min(blockHolder->position().y + by, Constant::BLOCKS_HOLDER_START_Y);
    engine::DOMoveY(*blockHolder, y, duration).OnComplete([this] { isMovingUp = false; });
}

void GameManager::MoveBlocksUp() {
    LiftHolder(0.2f, 0.15f);
}
void GameManager::MoveBlocksUpALittle() {
    LiftHolder(0.05f, 0.07f);
}

Board GameManager::BoardNow(bool withHeights) const {
    Board board;
    for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
        for (int row = 0; row < Constant::MAX_ROW; ++row) {
            const Block* b = blocks[col][row];
            if (b == nullptr)
                continue;
            board.Set(col, row,
                      {true, b->isCoin, b->num, withHeights ? b->transform().position().y : 0});
        }
    }
    return board;
}

int GameManager::CurrentNum() const {
    return previewBlock ? previewBlock->num : -1;
}

bool GameManager::CheckAlert() const {
    return gamemode == Gamemode::Time && BoardNow(true).TimeAlert();
}

bool GameManager::CheckEndGame() const {
    if (gamemode == Gamemode::Time)
        return BoardNow(true).TimeRunOver();
    return BoardNow().ClassicRunOver(CurrentNum());
}

bool GameManager::IsBlockOnBoard() const {
    return BlocksOnBoard() > 0;
}

int GameManager::BlocksOnBoard() const {
    return BoardNow().BlocksOnBoard();
}

void GameManager::Die() {
    gameState = State::End;
    ClearGameData();
    ScreenHost* sm = screens.get();
    auto* ads = AdsManager::instance();
    if (ads && ads->IsRewardAvailable() && canRevive) {
        if (sm)
            sm->LoadNextState(ScreenName::CONTINUE);
        return;
    }
    AudioSystem::playEffect("ClockEnd");
    if (sm)
        sm->LoadNextState(ScreenName::END);
    ResetAdBreakTime();
}

engine::Routine GameManager::PrepareToEndAnim() {
    if (screens)
        screens->EnableShield();
    if (alertSignController)
        alertSignController->DoAnimPrepareToEnd();
    co_await engine::WaitForSeconds(0.8f);
    Die();
}

void GameManager::EndLostRestoredRun() {
    restoredLost = false;
    Die();
}

void GameManager::Continue() {
    StartRoutine(C_Continue());
}

engine::Routine GameManager::C_Continue() {
    canRevive = false;
    isDoingAnimShoot = true;
    if (blockHolder) {
        engine::KillTweensOf(blockHolder);
        engine::DOMoveY(*blockHolder, Constant::BLOCKS_HOLDER_START_Y, 0.3f);
    }
    co_await engine::WaitForSeconds(0.5f);
    const int count = BoardNow().ContinueRemovalCount();
    if (count >= 1) {
        auto* shooter = ShootManager::instance();
        const int first = shooter ? shooter->BotLimit() : Constant::DEFAULT_BOT_LIMIT;
        int removed = 0;
        // Whole values go, lowest first, until at least `count` blocks are gone.
        for (int v = first; v < first + 20 && removed < count; ++v) {
            for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
                for (int row = 0; row < Constant::MAX_ROW; ++row) {
                    Block* b = blocks[col][row];
                    if (b == nullptr || b->num != v)
                        continue;
                    blocks[col][row] = nullptr;
                    b->DoAnimDestroy();
                    ++removed;
                }
            }
        }
    }
    AudioSystem::playEffect("areablaster");
    SetState(State::Playing);
    StartRoutine(CheckAndShiftBlock(false));
    if (alertSignController)
        alertSignController->UpdateState(CheckAlert());
}

void GameManager::ChangeLeaderBoardOnEnd() {
    GameData::SetHighScore(score);
    if (GameData::IsLoginedLB() && gamemode == Gamemode::Classic)
        GooglePlayerServiceMgr::PostScoreNormal(score);
}

}  // namespace blendrix
