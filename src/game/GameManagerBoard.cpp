// The board's movement and the end of a run.
#include <algorithm>
#include <limits>

#include "board/BoardTiming.h"
#include "board/TimeSinking.h"

#include "ads/AdsManager.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "game/AlertSignController.h"
#include "game/Block.h"
#include "game/GameManager.h"
#include "game/ScreenHost.h"
#include "services/AudioSystem.h"
#include "services/GooglePlayerServiceMgr.h"

namespace blendrix {

// The alert is taken before the step, so speed and sign follow the height the blocks had until
// now; the end is judged after it, on the height they have reached.
void GameManager::MoveBlocksDown() {
    engine::KillTweensOf(parts.blockHolder);
    const bool alert = CheckAlert();
    engine::Vec3 p = parts.blockHolder->position();
    p.y -= TimeSinking::Step(engine::Time::fixedDeltaTime(), alert);
    parts.blockHolder->SetPosition(p);
    parts.alertSignController->UpdateState(alert);
    if (CheckEndGame())
        SetState(State::PrepareToEnd);
}

// isMovingUp holds back FixedUpdate's sinking until the tween ends. A lift begun during another
// replaces it and starts from the height reached so far.
void GameManager::LiftHolder(float by, float duration) {
    isMovingUp = true;
    engine::KillTweensOf(parts.blockHolder);
    const float y = TimeSinking::Lifted(parts.blockHolder->position().y, by);
    engine::DOMoveY(*parts.blockHolder, y, duration).OnComplete([this] { isMovingUp = false; });
}

void GameManager::MoveBlocksUp() {
    LiftHolder(TimeSinking::MERGE_LIFT, TimeSinking::MERGE_LIFT_SECONDS);
}
void GameManager::MoveBlocksUpALittle() {
    LiftHolder(TimeSinking::LANDING_LIFT, TimeSinking::LANDING_LIFT_SECONDS);
}

// Rows grow downwards, so the lowest block has the smallest world y: heights of 1.5 and -0.5 give
// -0.5. Coins are skipped, and a board without number blocks gives infinity, above any finite
// line.
float GameManager::LowestNumberY() const {
    float lowest = std::numeric_limits<float>::infinity();
    for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
        for (int row = 0; row < Constant::MAX_ROW; ++row) {
            const Block* b = blocks[col][row];
            const Cell& cell = GetBoard().At(col, row);
            if (b != nullptr && cell.filled && !cell.coin)
                lowest = std::min(lowest, b->transform().position().y);
        }
    }
    return lowest;
}

bool GameManager::CheckAlert() const {
    return gamemode == Gamemode::Time && TimeSinking::Alert(LowestNumberY());
}

// Classic judges the board together with the current number, so that number has to be up to date
// before this is asked.
bool GameManager::CheckEndGame() const {
    if (gamemode == Gamemode::Time)
        return TimeSinking::RunOver(LowestNumberY());
    return GetBoard().ClassicRunOver(CurrentNum());
}

bool GameManager::IsBlockOnBoard() const {
    return BlocksOnBoard() > 0;
}

int GameManager::BlocksOnBoard() const {
    return GetBoard().BlocksOnBoard();
}

// Sets End directly, without SetState. Continue is offered only with a rewarded ad ready and a
// revive left; that way out skips the end sound and the ad clock's restart.
void GameManager::Die() {
    gameState = State::End;
    ClearGameData();
    auto* ads = AdsManager::instance();
    if (ads && ads->IsRewardAvailable() && run.CanRevive()) {
        parts.screens->LoadNextState(ScreenName::CONTINUE);
        return;
    }
    AudioSystem::playEffect(SoundName::CLOCK_END);
    parts.screens->LoadNextState(ScreenName::END);
    ResetAdBreakTime();
}

engine::Routine GameManager::PrepareToEndAnim() {
    parts.screens->EnableShield();
    parts.alertSignController->DoAnimPrepareToEnd();
    co_await engine::WaitForSeconds(BoardTiming::END_BLINK);
    Die();
}

void GameManager::EndLostRestoredRun() {
    // Cleared before Die, because C_Continue enters Playing again and would otherwise end the run
    // a second time.
    restoredLost = false;
    Die();
}

void GameManager::Continue() {
    StartRoutine(C_Continue());
}

engine::Routine GameManager::C_Continue() {
    // Spent before anything else, so the next Die goes to the end screen.
    run.SetCanRevive(false);
    isDoingAnimShoot = true;
    engine::KillTweensOf(parts.blockHolder);
    engine::DOMoveY(*parts.blockHolder, Constant::BLOCKS_HOLDER_START_Y,
                    BoardTiming::CONTINUE_RISE);
    co_await engine::WaitForSeconds(BoardTiming::CONTINUE_CLEAR);
    // The run has already emptied these cells; the loop brings the pictures in line, freeing each
    // cell before its block is destroyed.
    for (const Coord c : run.RemoveForContinue()) {
        if (Block* b = blocks[c.col][c.row]) {
            SetCell(c, nullptr);
            b->DoAnimDestroy();
        }
    }
    AudioSystem::playEffect(SoundName::AREA_BLASTER);
    SetState(State::Playing);
    StartRoutine(CheckAndShiftBlock(false));
    parts.alertSignController->UpdateState(CheckAlert());
}

// Also called on pause and on a change of mode. Both modes hand in a high score, but only Classic
// posts to the leaderboard.
void GameManager::ChangeLeaderBoardOnEnd() {
    GameData::SetHighScore(Score());
    if (GameData::IsLoginedLB() && gamemode == Gamemode::Classic)
        GooglePlayerServiceMgr::PostScoreNormal(Score());
}

}  // namespace blendrix
