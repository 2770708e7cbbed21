// The board's movement and the end of a run.
#include <algorithm>

#include "ads/AdsManager.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "game/AlertSignController.h"
#include "game/Block.h"
#include "game/GameManager.h"
#include "game/ShootManager.h"
#include "screens/StateManager.h"
#include "services/GooglePlayerServiceMgr.h"
#include "services/AudioSystem.h"

namespace blendrix {

namespace {
constexpr float ALERT_Y = Constant::END_POS_Y + 0.75f;
}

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

bool GameManager::CheckAlert() const {
    if (gamemode != Gamemode::Time)
        return false;
    for (const auto& column : blocks) {
        for (const Block* b : column) {
            if (b && !b->isCoin && b->transform().position().y < ALERT_Y)
                return true;
        }
    }
    return false;
}

bool GameManager::CheckEndGame() const {
    if (gamemode == Gamemode::Time) {
        for (const auto& column : blocks) {
            for (const Block* b : column) {
                if (b && !b->isCoin && b->transform().position().y < Constant::END_POS_Y)
                    return true;
            }
        }
        return false;
    }
    const int current = previewBlock ? previewBlock->num : -1;
    for (const auto& column : blocks) {
        const Block* row9 = column[9];
        if (row9 == nullptr || row9->isCoin || row9->num == current)
            return false;
    }
    return true;
}

bool GameManager::IsBlockOnBoard() const {
    return BlocksOnBoard() > 0;
}

int GameManager::BlocksOnBoard() const {
    int n = 0;
    for (const auto& column : blocks) {
        for (const Block* b : column)
            n += b != nullptr ? 1 : 0;
    }
    return n;
}

void GameManager::Die() {
    gameState = State::End;
    ClearGameData();
    auto* sm = StateManager::instance();
    auto* ads = AdsManager::instance();
    if (ads && ads->IsRewardAvailable() && canRevive) {
        if (sm)
            sm->LoadNextState("Continue");
        return;
    }
    AudioSystem::playEffect("ClockEnd");
    if (sm) {
        sm->LoadNextState("End");
        sm->ResetAdBreakTime();
    }
}

engine::Routine GameManager::PrepareToEndAnim() {
    if (auto* sm = StateManager::instance())
        sm->EnableShield();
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
    const int count = (3 * BlocksOnBoard()) / 10;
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
