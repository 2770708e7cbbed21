// Boosters on the board: arming, picking blocks, removing, swapping, doubling, paying.
#include "ads/AdBreakPolicy.h"
#include "board/BoardTiming.h"
#include "data/GameData.h"
#include "data/Wallet.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "framework/SoundName.h"
#include "game/Block.h"
#include "game/GPoolManager.h"
#include "game/GameManager.h"
#include "game/ScreenHost.h"
#include "game/SpawnDiamondTimer.h"
#include "platform/Haptics.h"
#include "presentation/BoosterAnimHelper.h"
#include "presentation/ButtonHammer.h"
#include "presentation/ButtonSpanner.h"
#include "presentation/HammerEffecColortHelper.h"
#include "services/AudioSystem.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/TrackingManager.h"

namespace blendrix {

namespace {
// Where the tools stand against the block they work on (world units).
constexpr engine::Vec2 HAMMER_OFFSET{-0.25f, 0.75f};
constexpr engine::Vec2 SPANNER_OFFSET{-0.3f, -0.3f};

engine::Vec2 ToolTarget(const Block* b, engine::Vec2 offset) {
    const engine::Vec3 p = b->transform().position();
    return {p.x + offset.x, p.y + offset.y};
}

// Tracking is optional: when there is no TrackingManager instance, the event is dropped and the
// booster flow carries on.
void Track(const char* name) {
    if (auto* tracking = TrackingManager::instance())
        tracking->TrackEvent(name);
}

void Tick() {
    if (GameData::GetIsVibrate())
        Haptics::LightTick();
}
}  // namespace

// --- arming and leaving ---

std::string GameManager::UseBoosterRemove() {
    const bool inGame = parts.screens->IsInGame();
    // One tap method serves for arming and disarming; the rules pick which from the state, the
    // visible screen and whether a board animation is running. The returned string is the message
    // for the player: empty when the tap was taken, TRY_LATER when it was refused and nothing
    // changed.
    switch (BoosterRules::TapRemove(gameState, inGame, isDoingAnimShoot)) {
        case BoosterTap::Arm:
            SetState(State::UseBoosterRemove);
            parts.boosterAnimHelper->OnUseBoosterRemove();
            return "";
        case BoosterTap::Disarm:
            SetState(State::Playing);
            parts.boosterAnimHelper->AfterUseBoosterHammer();
            ReleaseSwapSelection();
            return "";
        case BoosterTap::Refuse:
            break;
    }
    return BoosterRules::TRY_LATER;
}

std::string GameManager::UseBoosterSwap() {
    const bool inGame = parts.screens->IsInGame();
    // Same toggle as for the hammer. Disarming here may find one block already picked, so the
    // selection is released before play resumes; otherwise swapBlock01 would still point at it.
    switch (BoosterRules::TapSwap(gameState, inGame, isDoingAnimShoot)) {
        case BoosterTap::Disarm:
            ReleaseSwapSelection();
            SetState(State::Playing);
            parts.boosterAnimHelper->AfterUseBoosterSpanner();
            return "";
        case BoosterTap::Arm:
            SetState(State::UseBoosterSwap);
            parts.boosterAnimHelper->OnUseBoosterSwap();
            return "";
        case BoosterTap::Refuse:
            break;
    }
    return BoosterRules::TRY_LATER;
}

// Arms without asking BoosterRules, and DoubleBlock takes no payment either, unlike the hammer and
// the spanner.
void GameManager::UseBoosterDouble() {
    SetState(State::UseBoosterDouble);
}

void GameManager::CancelBooster() {
    BoosterKind kind{};
    // Cancels fills in kind only as part of its answer, so kind is read after this test. In a
    // state with no booster to cancel, nothing is touched.
    if (!BoosterRules::Cancels(gameState, kind))
        return;
    if (kind == BoosterKind::Spanner)
        ReleaseSwapSelection();
    SetState(State::Playing);
    if (kind == BoosterKind::Spanner)
        parts.boosterAnimHelper->AfterUseBoosterSpanner();
    else
        parts.boosterAnimHelper->AfterUseBoosterHammer();
}

void GameManager::ReleaseSwapSelection() {
    // Walks over the addresses of the two members, so that the members themselves are cleared and
    // not copies. Empty picks are skipped, which lets callers release at any time, with none, one
    // or two blocks picked.
    for (Block** picked : {&swapBlock01, &swapBlock02}) {
        if (*picked != nullptr)
            (*picked)->OnUnChooseToSwap();
        *picked = nullptr;
    }
}

int GameManager::BoosterPrice(BoosterKind kind) const {
    return run.BoosterPrice(kind, FirebaseRemoteConfigMgr::boosterDiscountPercent());
}

// Only answers the question; nothing is reserved. The charge comes later, in PayForBooster, which
// reads the stock, the balance and the price again.
bool GameManager::CanPayForBooster(BoosterKind kind) const {
    return BoosterRules::CanPay(FreeUses(kind), Wallet::Balance(), BoosterPrice(kind));
}

void GameManager::OpenDiamondShop() {
    parts.screens->OpenDiamondShopShort();
}

void GameManager::SetPreviewBlocksOrder(int order) {
    for (Block* b : {previewBlock, previewBlock01}) {
        if (b != nullptr)
            b->UpdateSortingOrder(order);
    }
}

// --- picking ---

Block* GameManager::BlockUnderPointer(int col) const {
    // The column comes from the pointer and may lie outside the board, so it is checked before it
    // indexes blocks. Within the column the lowest row under the pointer wins; null means nothing
    // was hit, and the pick methods then leave the state as it is.
    if (col < 0 || col >= Constant::MAX_COLLUMN)
        return nullptr;
    for (Block* b : blocks[col]) {
        if (b != nullptr && b->IsOverSprite())
            return b;
    }
    return nullptr;
}

void GameManager::CheckRowForRemoveBlockBooster(int col) {
    Block* b = BlockUnderPointer(col);
    if (b == nullptr)
        return;
    b->OnChooseToSwap();
    RemoveBlock(b);
}

void GameManager::ChooseFirstBlockToSwap(int col) {
    Block* b = BlockUnderPointer(col);
    if (b == nullptr)
        return;
    swapBlock01 = b;
    b->OnChooseToSwap();
    // The cell is queued at picking time, because the merge pass after the swap starts from queued
    // cells. The second pick queues its own cell in the same way.
    CheckConditionAndEnqueueBlock(b);
    SetState(State::UseBoosterSwap01);
}

void GameManager::ChooseSecondBlockToSwap(int col) {
    Block* b = BlockUnderPointer(col);
    if (b == nullptr)
        return;
    // Tapping the first block again takes the pick back: the state returns to waiting for a first
    // block and the tool stays armed.
    if (b == swapBlock01) {
        b->OnUnChooseToSwap();
        swapBlock01 = nullptr;
        SetState(State::UseBoosterSwap);
        return;
    }
    // Both picks must be stored before the state changes, since the swap started by that change
    // reads them at once and gives up if either is null.
    swapBlock02 = b;
    b->OnChooseToSwap();
    CheckConditionAndEnqueueBlock(b);
    SetState(State::UseBoosterSwap02);  // starts the swap
}

void GameManager::ChooseBlockToDouble(int col) {
    Block* b = BlockUnderPointer(col);
    if (b != nullptr)
        DoubleBlock(b);
}

// --- carrying out ---

void GameManager::RemoveBlock(Block* block) {
    StartRoutine(C_RemoveBlock(block));
}

void GameManager::SwapBlock() {
    StartRoutine(C_SwapBlock());
}

void GameManager::DoubleBlock(Block* block) {
    run.Double(GetCoorByBlock(block));
    // This state lasts until CheckAndShiftBlock, started below, sets Playing again just before the
    // merge pass.
    SetState(State::UseBoosterDouble01);
    block->SetNumber(block->num * 2);
    StartRoutine(CheckAndShiftBlock(false));
}

// The burst is decoration only: without a pool or a spawned object the removal goes on with no
// effect shown.
void GameManager::PlayHammerBurst(engine::Vec3 position, int valueIndex) {
    auto* pool = GPoolManager::instance();
    if (pool == nullptr)
        return;
    engine::GameObject* fx = pool->Spawn(parts.hammerEffectPrefab);
    if (fx == nullptr)
        return;
    // An object without the helper would have nothing to hand it back to the pool, so it is
    // returned here at once.
    if (auto* burst = fx->GetComponent<HammerEffecColortHelper>())
        burst->InitAndPlay(position, valueIndex);  // hands itself back when its chips die
    else
        pool->Despawn(fx);
}

int GameManager::FreeUses(BoosterKind kind) {
    return kind == BoosterKind::Hammer ? GameData::GetHammer() : GameData::GetSpanner();
}

void GameManager::PayForBooster(BoosterKind kind) {
    const bool hammer = kind == BoosterKind::Hammer;
    // A free use is spent before any diamonds. That branch returns early, so it neither touches
    // the wallet nor counts as a paid use.
    const int stock = FreeUses(kind);
    if (stock > 0) {
        if (hammer) {
            GameData::IncreaseHammer(-1);
            parts.buttonHammer->UpdateQuanlityText();
        } else {
            GameData::IncreaseSpanner(-1);
            parts.buttonSpanner->UpdateQuanlityText();
        }
        Track(hammer ? "useHammerFree" : "useSpannerFree");
        return;
    }
    const int price = BoosterPrice(kind);
    const int take = BoosterRules::DiamondsToTake(stock, Wallet::Balance(), price);
    if (take < price) {
        // The tap checked the balance; something spent diamonds since. Never go below 0.
        engine::Log::Warning("Booster price " + std::to_string(price) + " above the balance; " +
                             std::to_string(take) + " taken");
    }
    Wallet::Spend(take, DiamondReason::BoosterUse);
    Track(hammer ? "useHammer" : "useSpanner");
    // Only uses paid with diamonds are counted. The count is saved with the run, as hammerCount or
    // SpannerCount.
    run.CountPaidUse(kind);
}

ButtonBooster* GameManager::Button(BoosterKind kind) const {
    if (kind == BoosterKind::Hammer)
        return parts.buttonHammer;
    return parts.buttonSpanner;
}

void GameManager::AddFreeUse(BoosterKind kind) {
    if (kind == BoosterKind::Hammer)
        GameData::IncreaseHammer(1);
    else
        GameData::IncreaseSpanner(1);
}

void GameManager::ChargeButton(BoosterKind kind) {
    // The run does the counting and tells whether this match earned a free use. The stock is
    // raised before the button is told, so a button that reads the stock already finds the new
    // use.
    const BoosterRules::Charge charge = run.Charge(kind);
    if (charge.freeUse)
        AddFreeUse(kind);
    if (ButtonBooster* button = Button(kind))
        button->OnMatch(charge);
}

void GameManager::RestoreCharge(BoosterKind kind, int stored) {
    // Same order as in ChargeButton, but with a stored count and Restore in place of OnMatch. A
    // restored count can grant a free use too.
    const BoosterRules::Charge charge = run.RestoreCharge(kind, stored);
    if (charge.freeUse)
        AddFreeUse(kind);
    if (ButtonBooster* button = Button(kind))
        button->Restore(charge);
}

engine::Routine GameManager::C_RemoveBlock(Block* block) {
    // StartRoutine runs the steps up to the first wait at once, so the busy flag and the new state
    // are in place before the picking call returns and a second tap can't begin another removal in
    // between.
    isDoingAnimShoot = true;
    parts.boosterAnimHelper->HammerGoto(ToolTarget(block, HAMMER_OFFSET));
    SetState(State::UseBoosterRemove01);
    // The hammer's waits use real time and its tweens ignore the time scale, so the strike keeps
    // its pace when game time is slowed or stopped.
    co_await engine::WaitForSecondsRealtime(BoardTiming::HAMMER_FLY);

    block->UpdateSortingOrder(20);
    engine::DOScale(block->transform(), 1.2f, 0.15f).SetUpdate(true);
    block->AfterSwap();
    // The diamond is collected while the block still stands in its cell; once the cell is cleared
    // its coordinate can't be found any more.
    CollectDiamond(GetCoorByBlock(block));
    co_await engine::WaitForSecondsRealtime(BoardTiming::HAMMER_STRIKE);

    // Position and value are read from the block, so the burst has to start before the block is
    // despawned.
    PlayHammerBurst(block->transform().position(), block->num);
    AudioSystem::playEffect(SoundName::HAMMER);
    Tick();
    // The cell is looked up again because time has passed since the last lookup. If the block has
    // left the grid, the board is not changed, but the block is still despawned and the use still
    // paid.
    const Coord c = GetCoorByBlock(block);
    if (c.Valid()) {
        run.Remove(c);
        // The run and the grid of blocks are cleared together, and before the despawn, so no cell
        // keeps a pointer to a block that went back to the pool.
        SetCell(c, nullptr);
    }
    DespawnBlock(block);
    co_await engine::WaitForSecondsRealtime(BoardTiming::HAMMER_PAY);

    // Paying comes before UpdatePrice, so that the button shows the price that holds after this
    // use was counted.
    PayForBooster(BoosterKind::Hammer);
    parts.boosterAnimHelper->AfterUseBoosterHammer();
    parts.buttonHammer->UpdatePrice();
    ResetPrepareToShow();
    adBreaks->AfterUseBooster();
    // Closes the gap left by the block. The same routine sets the state back to Playing and starts
    // the merge pass whose end clears isDoingAnimShoot.
    StartRoutine(CheckAndShiftBlock(false));
}

engine::Routine GameManager::C_SwapBlock() {
    // Local copies serve the whole routine, across all its waits; the members are cleared at the
    // end. If a pick is missing, the routine ends here and no use is charged.
    Block* first = swapBlock01;
    Block* second = swapBlock02;
    if (first == nullptr || second == nullptr) {
        engine::Log::Warning("A swap started without two picked blocks");
        SetState(State::Playing);
        co_return;
    }
    isDoingAnimShoot = true;
    // swapPair remembers both cells and which of them had a diamond. The blocks lose their
    // diamonds on screen right after this and get them back, crossed over, once the swap is
    // finished.
    swapPair = run.BeginSwap(GetCoorByBlock(first), GetCoorByBlock(second));
    first->SetIsHasDiamond(false, true);
    second->SetIsHasDiamond(false, true);
    parts.boosterAnimHelper->SpannerGoto(ToolTarget(first, SPANNER_OFFSET), false);
    co_await engine::WaitForSecondsRealtime(BoardTiming::SPANNER_FLY);

    // Half a turn while shrinking to nothing: the block is invisible when its number changes, so
    // the player sees two blocks trading places although neither moves.
    auto spin = [](Block* b) {
        AudioSystem::playEffect(SoundName::SPANNER);
        Tick();
        b->AfterSwap();
        engine::Transform& t = b->transform();
        engine::DOLocalRotate(t, t.localRotation + 180, 0.3f).SetUpdate(true);
        engine::DOScale(t, 0.0f, 0.3f).SetEase(engine::Ease::InBack).SetUpdate(true);
    };
    spin(first);
    co_await engine::WaitForSecondsRealtime(BoardTiming::SPANNER_SPIN);
    parts.boosterAnimHelper->SpannerGoto(ToolTarget(second, SPANNER_OFFSET), true);
    co_await engine::WaitForSecondsRealtime(BoardTiming::SPANNER_FLY);
    spin(second);
    co_await engine::WaitForSecondsRealtime(BoardTiming::SPANNER_SPIN);
    // Unlike the waits above, this one follows game time, so the swap can be held here while the
    // game is paused.
    co_await engine::WaitForSeconds(BoardTiming::SWAP_SETTLE);

    parts.boosterAnimHelper->AfterUseBoosterSpanner();
    PayForBooster(BoosterKind::Spanner);
    parts.buttonSpanner->UpdatePrice();

    // Must come before the two reads below. With first showing 3 and second showing 7, the cell of
    // first holds 7 after this call, so first takes 7 and second takes 3. The blocks keep their
    // cells; only the contents change.
    run.FinishSwap(swapPair);
    // Each block takes the other's value and diamond.
    first->SetNumber(GetBoard().At(swapPair.a).num);
    second->SetNumber(GetBoard().At(swapPair.b).num);
    first->SetIsHasDiamond(swapPair.bHad, true);
    second->SetIsHasDiamond(swapPair.aHad, true);
    parts.spawnDiamondTimer->OnSwap();
    AudioSystem::playEffect(SoundName::DOUBLE);
    for (auto [b, order] : {std::pair{first, 30}, std::pair{second, 21}}) {
        engine::Transform& t = b->transform();
        // The turn is undone in one step while the scale is still 0, so it isn't seen.
        t.localRotation = 0;
        engine::DOScale(t, 1.0f, 0.3f)
            .SetEase(engine::Ease::OutBack)
            .SetUpdate(true)
            .OnComplete([block = b, at = order] { block->AfterSwapAnim(at); });
    }
    co_await engine::WaitForSeconds(BoardTiming::SWAP_SHOW);

    // Cleared only now that the animation is over, so a later ReleaseSwapSelection finds no old
    // picks. Both cells were queued when picked, and the pass started below checks them in their
    // new values.
    swapBlock01 = swapBlock02 = nullptr;
    ResetPrepareToShow();
    adBreaks->AfterUseBooster();
    StartRoutine(CheckAndShiftBlock(false));
}

}  // namespace blendrix
