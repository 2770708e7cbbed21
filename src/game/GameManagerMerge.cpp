// Merge passes, the shift step, the end of a chain and the score.
#include <algorithm>
#include <string>

#include "ads/AdBreakPolicy.h"
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/graphics/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UILabel.h"
#include "framework/Saturating.h"
#include "framework/ScreenName.h"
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
    static const char* const names[] = {"match_1", "match_2", "match_3",
                                        "match_4", "match_5", "match_6"};
    return names[std::clamp(sameTimeMerges, 0, 5)];
}

float ShiftPause(int sameTimeMerges) {
    static const float waits[] = {0.06f, 0.05f, 0.04f, 0.03f, 0.02f, 0.01f};
    return waits[std::clamp(sameTimeMerges, 0, 5)];
}
}  // namespace

int GameManager::MergedValue(int survivor, int absorbed) {
    return Board::MergedValue(survivor, absorbed);
}

Coord GameManager::GetCoorByBlock(const Block* block) const {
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
    if (block == nullptr)
        return;
    if (std::find(blocksNeedCheckNext.begin(), blocksNeedCheckNext.end(), block) !=
        blocksNeedCheckNext.end())
        return;
    blocksNeedCheckNext.push_back(block);
}

std::vector<Coord> GameManager::SameNumOfBlock(Block* block) const {
    const Coord c = GetCoorByBlock(block);
    if (c.col < 0)
        return {};
    const Coord match = BoardNow().MatchOf(c);
    if (match.col < 0)
        return {};
    return {match};
}

void GameManager::Merge() {
    while (!blocksNeedCheckNext.empty()) {
        blocksNeedCheck.push_back(blocksNeedCheckNext.front());
        blocksNeedCheckNext.pop_front();
    }
    while (!blocksNeedCheck.empty()) {
        Block* b = blocksNeedCheck.front();
        blocksNeedCheck.pop_front();
        if (b == nullptr || b->isCoin)
            continue;
        if (!SameNumOfBlock(b).empty() &&
            std::find(blocksToMerge.begin(), blocksToMerge.end(), b) == blocksToMerge.end()) {
            blocksToMerge.push_back(b);
        }
    }
    if (blocksToMerge.empty()) {
        EndOfChain();
        return;
    }
    bool rainbowFlag = false;
    for (size_t i = 0; i < blocksToMerge.size(); ++i) {
        rainbowFlag = CheckSameNumberAndMerge(blocksToMerge[i]) || rainbowFlag;
    }
    StartRoutine(CheckAndShiftBlock(rainbowFlag));
    blocksToMerge.clear();
    AudioSystem::playEffect(flagMergeDiamond ? "Merge_Diamond" : ChainSound(sameTimeMerges));
    sameTimeMerges += 1;
    flagMergeDiamond = false;
}

bool GameManager::CheckSameNumberAndMerge(Block* b) {
    const Coord c = GetCoorByBlock(b);
    if (c.col < 0)
        return false;  // absorbed earlier in this pass
    const Coord match = BoardNow().MatchOf(c);
    if (match.col < 0)
        return false;
    // The upper block of the two survives.
    Block* survivor = match.row < c.row ? blocks[match.col][match.row] : b;
    const Coord absorbed = match.row < c.row ? c : match;
    const bool rainbow =
        Board::MakesRainbow(survivor->num, blocks[absorbed.col][absorbed.row]->num);
    StartRoutine(PlayMergeAnim(survivor, {absorbed}));
    CheckConditionAndEnqueueBlock(survivor);
    return rainbow;
}

engine::Routine GameManager::PlayMergeAnim(Block* survivor, std::vector<Coord> absorbed) {
    ScreenHost* bar = screens.get();
    if (CollectDiamond(survivor))
        flagMergeDiamond = true;
    flagShootAndNoMerge = 1;
    int absorbedNum = survivor->num;
    auto* pool = GPoolManager::instance();
    for (const Coord& c : absorbed) {
        Block* a = blocks[c.col][c.row];
        if (a == nullptr)
            continue;
        absorbedNum = a->num;
        if (CollectDiamond(a))
            flagMergeDiamond = true;
        if (pool != nullptr) {
            if (engine::GameObject* fx = pool->Spawn(mergeEffectPrefab)) {
                fx->transform().localScale = {1, 1, 1};
                fx->transform().SetPosition(a->transform().position());
                if (auto* effect = fx->GetComponent<MergeEffect>()) {
                    effect->Init(survivor->transform().position(), survivor->num,
                                 static_cast<int>(absorbed.size()));
                }
                if (blockHolder)
                    fx->transform().SetParent(blockHolder, true);
            }
        }
        blocks[c.col][c.row] = nullptr;
        DespawnBlock(a);
        if (notBlock)
            notBlock->Hide();
    }
    const int value = MergedValue(survivor->num, absorbedNum);
    survivor->OnStartMerge(survivor, static_cast<int>(absorbed.size()));

    GameData::SaveBigBlock(value);
    if (GameData::GetBigBlock(value) == 1) {
        if (auto* tracking = TrackingManager::instance()) {
            if (value == Constant::RAINBOW_BLOCK)
                tracking->TrackEvent("FirstCreateRainbow");
            tracking->TrackEvent("FirstCreateBlock", std::to_string(value), "1");
        }
    }
    if (value == Constant::RAINBOW_BLOCK)
        AudioSystem::playEffect("Achievement 2");
    score =
        Saturating::AddNonNegative(score, Board::MergeScore(value, rainbowCount, sameTimeMerges));
    if (value == Constant::RAINBOW_BLOCK)
        rainbowCount = Saturating::Add(rainbowCount, 1);

    StartRoutine(IncreaseScore(false));
    survivor->DoAnimSetNumberWithoutActualySetNumber(value);
    MoveBlocksUp();

    co_await engine::WaitForSeconds(0.1f);
    engine::DOScale(survivor->transform(), 1.1f, 0.1f);
    co_await engine::WaitForSeconds(0.1f);
    engine::DOScale(survivor->transform(), 1.0f, 0.1f);

    if (value == Constant::RAINBOW_BLOCK) {
        survivor->AfterSwapAnim(30);
        co_await engine::WaitForSeconds(0.3f);
        GameData::ResetShouldShowRedCircle();
        if (bar)
            bar->ShowPauseRedCircle();
        isPrepareToShowCompliment = true;
        for (auto& column : blocks) {
            for (Block* b : column) {
                if (b == nullptr)
                    continue;
                b->SetNumber(b->num);
                b->OnRainbow();
            }
        }
        if (previewBlock)
            previewBlock->SetNumber(previewBlock->num);
        if (previewBlock01)
            previewBlock01->SetNumber(previewBlock01->num);
    }
    ButtonBooster* charged = BoosterRules::ChargedBy(value) == BoosterKind::Spanner
                                 ? static_cast<ButtonBooster*>(buttonSpanner)
                                 : buttonHammer;
    if (charged)
        charged->OnMatch();
    if (GameData::GetIsVibrate())
        Haptics::LightTick();
}

bool GameManager::IsNeedToShift() const {
    return BoardNow().NeedsShift();
}

engine::Routine GameManager::CheckAndShiftBlock(bool rainbowFlag) {
    // Longer than the merge bounce (0.2 s), and than the rainbow steps when one may appear.
    if (rainbowFlag)
        co_await engine::WaitForSeconds(0.6f);
    co_await engine::WaitForSeconds(0.3f);
    bool moved = false;
    while (IsNeedToShift()) {
        for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
            for (int row = 1; row < Constant::MAX_ROW; ++row) {
                Block* b = blocks[col][row];
                if (b == nullptr || blocks[col][row - 1] != nullptr)
                    continue;
                engine::KillTweensOf(&b->transform());
                engine::DOLocalMove(b->transform(), GetBlockPos(col, row - 1), 0.15f);
                blocks[col][row - 1] = b;
                blocks[col][row] = nullptr;
                CheckConditionAndEnqueueBlock(b);
                moved = true;
            }
        }
    }
    co_await engine::WaitForSeconds(moved ? 0.16f : ShiftPause(sameTimeMerges));
    if (gameState == State::UseBoosterRemove01 || gameState == State::UseBoosterSwap02 ||
        gameState == State::UseBoosterDouble01) {
        SetState(State::Playing);
    }
    Merge();
}

void GameManager::EndOfChain() {
    adBreaks->OnMerge();
    if (notBlock) {
        notBlock->Hide();
        if (previewBlock)
            notBlock->SetNumber(previewBlock->num);
    }
    if (flagShootAndNoMerge == 0)
        AudioSystem::playEffect("Put");
    flagShootAndNoMerge = -1;
    ScreenHost* sm = screens.get();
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
            if (isPrepareToShowCompliment) {
                ResetPrepareToShow();
                OnPause();
                if (sm)
                    sm->LoadNextState(ScreenName::COMPLIMENT);
            } else if (adBreaks->Prepared()) {
                ResetPrepareToShow();
                // The interstitial may have gone since the break was prepared.
                if (sm && InterstitialReady())
                    sm->ShowAdBreak();
            }
            isDoingAnimShoot = false;
            sameTimeMerges = 0;
            return;
        case State::TutorialStep00:
        case State::TutorialStep01:
        case State::TutorialStep02:
        case State::TutorialStep03:
            isDoingAnimShoot = false;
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
    if (scoreText)
        scoreText->text = std::to_string(currentDisplayScore);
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
        currentDisplayScore = start + static_cast<int>((score - start) * (elapsed / duration));
        UpdateScoreText(isRestore, false);
        co_await engine::NextFrame();
        elapsed += engine::Time::deltaTime();
    }
    currentDisplayScore = score;
    UpdateScoreText(isRestore, true);
}

engine::Routine GameManager::BestScoreAnim(bool isRestore) {
    waitToBeatHighScore = false;
    co_await engine::WaitForSeconds(0.3f);
    if (screens)
        screens->OnBeatTheBest(isRestore);
    if (!isRestore && GameData::GetHighScore() != 0)
        StartRoutine(C_Confetti());
}

engine::Routine GameManager::C_Confetti() {
    AudioSystem::playEffect("Big Bonus");
    co_await engine::WaitForSeconds(0.5f);
    AudioSystem::playEffect("ConfettiCannons");
    auto* pool = GPoolManager::instance();
    engine::GameObject* burst = pool ? pool->Spawn(exploseConfeti) : nullptr;
    if (burst == nullptr)
        co_return;
    burst->transform().SetPosition({0, 5, 0});
    if (auto* ps = burst->GetComponent<engine::ParticleSystem>()) {
        ps->Clear();
        ps->Play();
    }
    co_await engine::WaitForSeconds(5);
    if (auto* p = GPoolManager::instance())
        p->Despawn(burst);
}

void GameManager::UpdateFlagWaitToBeatHighScore() {
    waitToBeatHighScore = score < GameData::GetHighScore();
}

}  // namespace blendrix
