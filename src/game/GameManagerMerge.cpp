// Merge passes, the shift step, the end of a chain and the score.
#include <algorithm>
#include <optional>
#include <string>

#include "ads/AdBreakPolicy.h"
#include "board/BoardTiming.h"
#include "data/GameData.h"
#include "data/Wallet.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UILabel.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "game/Block.h"
#include "game/GPoolManager.h"
#include "game/GameManager.h"
#include "game/NotBlock.h"
#include "game/ScreenHost.h"
#include "game/SpawnDiamondTimer.h"
#include "platform/Haptics.h"
#include "presentation/ButtonHammer.h"
#include "presentation/ButtonSpanner.h"
#include "presentation/MergeEffect.h"
#include "services/AudioSystem.h"
#include "services/TrackingManager.h"

namespace blendrix {

namespace {
const char* ChainSound(int sameTimeMerges) {
    // The clamp keeps the index inside the six sounds: 3 merges use entry 3, and 8 merges use
    // entry 5, the last one.
    return SoundName::MATCH[std::clamp(sameTimeMerges, 0, 5)];
}
}  // namespace

Coord GameManager::GetCoorByBlock(const Block* block) const {
    // Empty cells hold null, so without this test a null block would match the first empty cell
    // and come back as a real coordinate. Null and a block not on the grid both give a default
    // Coord.
    if (block == nullptr)
        return {};
    for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
        for (int row = 0; row < Constant::MAX_ROW; ++row) {
            if (blocks[col][row] == block)
                return {col, row};
        }
    }
    return {};
}

void GameManager::CheckConditionAndEnqueueBlock(Block* block) {
    run.Enqueue(GetCoorByBlock(block));
}

void GameManager::Merge() {
    // A chain is a loop between this method and CheckAndShiftBlock: each pass merges, shifts and
    // calls Merge again, until BeginPass finds nothing to do and the chain ends.
    if (!run.BeginPass()) {
        EndOfChain();
        return;
    }
    bool rainbowFlag = false;
    // Each merge is carried out on the run first; its picture's first steps run at once,
    // before the next pair of the pass is looked at.
    while (const std::optional<MergeStep> merge = run.MergeNext()) {
        // One rainbow merge anywhere in the pass is enough to make the wait before the shift
        // longer; later merges can't clear the flag.
        rainbowFlag = merge->rainbowFlag || rainbowFlag;
        StartRoutine(PlayMergeAnim(*merge));
    }
    StartRoutine(CheckAndShiftBlock(rainbowFlag));
    // PlayMergeAnim sets flagMergeDiamond before its first wait, so the flag is already final for
    // the whole pass here. It is reset below so the next pass starts without it.
    AudioSystem::playEffect(flagMergeDiamond ? SoundName::MERGE_DIAMOND
                                             : ChainSound(run.SameTimeMerges()));
    run.EndPass();
    flagMergeDiamond = false;
}

// Callers must have had the run take the diamond off first; this method credits without asking. A
// null block only loses the flight, the diamond is still paid.
void GameManager::DiamondPaidOut(Block* block) {
    if (block != nullptr)
        block->FlyDiamond();
    Wallet::Credit(1, DiamondReason::BoardDiamond);
    parts.spawnDiamondTimer->OnDiamondCollected();
}

// The step is taken by value because the routine outlives the loop in Merge that made it; a
// reference would point at a dead object after the first wait.
engine::Routine GameManager::PlayMergeAnim(MergeStep merge) {
    Block* survivor = blocks[merge.survivor.col][merge.survivor.row];
    if (merge.survivorDiamond) {
        DiamondPaidOut(survivor);
        flagMergeDiamond = true;
    }
    // Marks the chain as one that merged, which keeps EndOfChain from playing the PUT sound.
    flagShootAndNoMerge = 1;
    auto* pool = GPoolManager::instance();
    if (Block* a = blocks[merge.absorbed.col][merge.absorbed.row]) {
        if (merge.absorbedDiamond) {
            DiamondPaidOut(a);
            flagMergeDiamond = true;
        }
        if (pool != nullptr) {
            if (engine::GameObject* fx = pool->Spawn(parts.mergeEffectPrefab)) {
                // The effect comes from a pool and may still have the scale of its last use, so
                // scale and place are set each time. Position and values are read before the
                // absorbed block is despawned below.
                fx->transform().localScale = {1, 1, 1};
                fx->transform().SetPosition(a->transform().position());
                if (auto* effect = fx->GetComponent<MergeEffect>())
                    effect->Init(survivor->transform().position(), survivor->num, 1);
                fx->transform().SetParent(parts.blockHolder, true);
            }
        }
        // The cell is emptied before the despawn and before MoveBlocksUp, so neither the grid nor
        // a later step meets a block that is back in the pool.
        SetCell(merge.absorbed, nullptr);
        DespawnBlock(a);
        parts.notBlock->Hide();
    }
    const int value = merge.value;
    survivor->OnStartMerge(survivor, 1);

    // Saving comes first, so a count of exactly 1 afterwards means this value was made for the
    // first time, and the events are sent once per value.
    GameData::SaveBigBlock(value);
    if (GameData::GetBigBlock(value) == 1) {
        if (auto* tracking = TrackingManager::instance()) {
            if (value == Constant::RAINBOW_BLOCK)
                tracking->TrackEvent("FirstCreateRainbow");
            tracking->TrackEvent("FirstCreateBlock", std::to_string(value), "1");
        }
    }
    if (value == Constant::RAINBOW_BLOCK)
        AudioSystem::playEffect(SoundName::ACHIEVEMENT_2);

    StartRoutine(IncreaseScore(false));
    survivor->DoAnimSetNumberWithoutActualySetNumber(value);
    MoveBlocksUp();

    // Everything above has run by the time StartRoutine returns to Merge. From here on other
    // merges, the shift and the sounds go on side by side with this routine.
    co_await engine::WaitForSeconds(BoardTiming::MERGE_BOUNCE);
    engine::DOScale(survivor->transform(), 1.1f, BoardTiming::MERGE_BOUNCE);
    co_await engine::WaitForSeconds(BoardTiming::MERGE_BOUNCE);
    engine::DOScale(survivor->transform(), 1.0f, BoardTiming::MERGE_BOUNCE);

    if (value == Constant::RAINBOW_BLOCK) {
        survivor->AfterSwapAnim(30);
        co_await engine::WaitForSeconds(BoardTiming::RAINBOW_SWEEP);
        GameData::ResetShouldShowRedCircle();
        parts.screens->ShowPauseRedCircle();
        isPrepareToShowCompliment = true;
        // Every label takes the new rainbow count.
        for (auto& column : blocks) {
            for (Block* b : column) {
                if (b == nullptr)
                    continue;
                // Setting the same number again is deliberate: it makes the block build its label
                // anew. The preview blocks below are not on the grid, so they are refreshed
                // separately.
                b->SetNumber(b->num);
                b->OnRainbow();
            }
        }
        if (previewBlock)
            previewBlock->SetNumber(previewBlock->num);
        if (previewBlock01)
            previewBlock01->SetNumber(previewBlock01->num);
    }
    // The merged value decides which booster gets the charge, so each merge feeds one button.
    ChargeButton(BoosterRules::ChargedBy(value));
    if (GameData::GetIsVibrate())
        Haptics::LightTick();
}

bool GameManager::IsNeedToShift() const {
    return GetBoard().NeedsShift();
}

engine::Routine GameManager::CheckAndShiftBlock(bool rainbowFlag) {
    // Longer than the merge bounce (0.2 s), and than the rainbow steps when one may appear.
    if (rainbowFlag)
        co_await engine::WaitForSeconds(BoardTiming::RAINBOW_WAIT);
    co_await engine::WaitForSeconds(BoardTiming::PASS_WAIT);
    const std::vector<CellMove> moves = run.Shift();
    // The run has already shifted its own board; this loop makes the blocks follow. The moves have
    // to be applied in the given order, since a block may be moved twice and the second move looks
    // for it where the first one left it.
    for (const CellMove& m : moves) {
        Block* b = blocks[m.from.col][m.from.row];
        if (b == nullptr)
            continue;
        // A later move of the same block replaces an earlier one.
        engine::KillTweensOf(&b->transform());
        engine::DOLocalMove(b->transform(), GetBlockPos(m.to.col, m.to.row),
                            BoardTiming::SHIFT_MOVE);
        SetCell(m.to, b);
        SetCell(m.from, nullptr);
    }
    co_await engine::WaitForSeconds(!moves.empty() ? BoardTiming::SHIFT_SETTLE
                                                   : BoardTiming::ShiftPause(run.SameTimeMerges()));
    // This must happen before Merge: EndOfChain acts on the state, and in a booster state it would
    // return without clearing isDoingAnimShoot or ending the chain in the run.
    if (gameState == State::UseBoosterRemove01 || gameState == State::UseBoosterSwap02 ||
        gameState == State::UseBoosterDouble01) {
        SetState(State::Playing);
    }
    Merge();
}

void GameManager::EndOfChain() {
    adBreaks->OnMerge();
    parts.notBlock->Hide();
    if (previewBlock)
        parts.notBlock->SetNumber(CurrentNum());
    // 0 means that no merge came since the flag was set to 0. Setting it to -1 below keeps a
    // following chain silent unless something sets the flag anew.
    if (flagShootAndNoMerge == 0)
        AudioSystem::playEffect(SoundName::PUT);
    flagShootAndNoMerge = -1;
    PrepareToShowAdBreak();

    switch (gameState) {
        case State::None:
            // A run stored mid-way through its losing chain comes back already lost:
            // it ends through the usual flow as soon as play starts.
            if (gamemode == Gamemode::Classic && CheckEndGame())
                restoredLost = true;
            SetState(State::TouchToPlay);
            return;
        case State::Playing:
            if (CheckEndGame() && gamemode == Gamemode::Classic)
                Die();
            // The compliment screen goes before an ad break; when both are due, only the
            // compliment is shown.
            if (isPrepareToShowCompliment) {
                ResetPrepareToShow();
                OnPause();
                parts.screens->LoadNextState(ScreenName::COMPLIMENT);
            } else if (adBreaks->Prepared()) {
                ResetPrepareToShow();
                // The interstitial may have gone since the break was prepared.
                if (InterstitialReady())
                    parts.screens->ShowAdBreak();
            }
            isDoingAnimShoot = false;
            run.EndChain();
            return;
        case State::TutorialStep00:
        case State::TutorialStep01:
        case State::TutorialStep02:
        case State::TutorialStep03:
            isDoingAnimShoot = false;
            // Moves to the next step by adding one to the state, so the tutorial steps must stay
            // in sequence in State, with TutorialStep04 right after TutorialStep03.
            SetState(static_cast<State>(static_cast<int>(gameState) + 1));
            return;
        case State::TutorialStep04:
            FinishTutorial();
            return;
        default:
            return;
    }
}

void GameManager::UpdateScoreText(bool isRestore, bool isFinishIncresea) {
    parts.scoreText->text = std::to_string(currentDisplayScore);
    // With a best of 500, a run that climbs from 480 to 520 sets this off only on the final call
    // of IncreaseScore, not on the frames in between. A restored run doesn't need the waiting
    // flag.
    if (currentDisplayScore >= GameData::GetHighScore() &&
        ((waitToBeatHighScore && isFinishIncresea) || isRestore)) {
        StartRoutine(BestScoreAnim(isRestore));
    }
}

engine::Routine GameManager::IncreaseScore(bool isRestore) {
    const int start = currentDisplayScore;
    const float duration = 0.3f;
    float elapsed = 0;
    while (elapsed < duration) {
        // Counts up in a straight line: from 100 to a score of 160, half way through the duration
        // shows 130. Score() is read on each frame, so a merge during the count moves the target
        // along.
        currentDisplayScore = start + static_cast<int>((Score() - start) * (elapsed / duration));
        UpdateScoreText(isRestore, false);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    // The last frame rarely lands exactly on the duration, so the true score is set once the loop
    // is over.
    currentDisplayScore = Score();
    UpdateScoreText(isRestore, true);
}

engine::Routine GameManager::BestScoreAnim(bool isRestore) {
    // Cleared before the wait, so other score counts that finish in the meantime don't announce
    // the best score a second time.
    waitToBeatHighScore = false;
    co_await engine::WaitForSeconds(0.3f);
    parts.screens->OnBeatTheBest(isRestore);
    // No confetti for a restored run, nor while the stored high score is still 0.
    if (!isRestore && GameData::GetHighScore() != 0)
        StartRoutine(C_Confetti());
}

engine::Routine GameManager::C_Confetti() {
    AudioSystem::playEffect(SoundName::BIG_BONUS);
    co_await engine::WaitForSeconds(0.5f);
    AudioSystem::playEffect(SoundName::CONFETTI_CANNONS);
    auto* pool = GPoolManager::instance();
    engine::GameObject* burst = pool ? pool->Spawn(parts.exploseConfeti) : nullptr;
    if (burst == nullptr)
        co_return;
    burst->transform().SetPosition({0, 5, 0});
    // A burst from the pool may hold particles of its last use; they are cleared before it plays
    // again.
    if (auto* ps = burst->GetComponent<engine::ParticleSystem>()) {
        ps->Clear();
        ps->Play();
    }
    co_await engine::WaitForSeconds(5);
    // The pool is asked for again because it may have gone during the five seconds.
    if (auto* p = GPoolManager::instance())
        p->Despawn(burst);
}

void GameManager::UpdateFlagWaitToBeatHighScore() {
    // Strictly below: a run that already equals or exceeds the best has nothing left to beat. With
    // both at 0 the flag is false.
    waitToBeatHighScore = Score() < GameData::GetHighScore();
}

}  // namespace blendrix
