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
#include "screens/StateManager.h"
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

void GameManager::ChangeLeaderBoardOnEnd() {
    GameData::SetHighScore(score);
    // Posting to the leaderboard arrives with the records screen.
}

}  // namespace blendrix
