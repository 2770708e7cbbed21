// Diamonds placed on board blocks.
#include "data/Wallet.h"
#include "game/Block.h"
#include "game/DiamondSpawnerHelper.h"
#include "game/GameManager.h"
#include "game/SpawnDiamondTimer.h"
#include "services/AudioSystem.h"

namespace blendrix {

bool GameManager::SpawnDiamond() {
    const Coord pos = DiamondSpawnerHelper::PosForDiamond(BoardNow());
    if (hasDiamondOnboard || pos.col < 0 || pos.row < 0 || isDoingAnimShoot)
        return false;
    Block* b = blocks[pos.col][pos.row];
    // The columns are packed while no animation runs; a gap or a diamond block waits for later.
    if (b == nullptr || b->isCoin)
        return false;
    hasDiamondOnboard = true;
    b->SetIsHasDiamond(true, true);
    DiamondSpawnerHelper::SetCache(pos);
    AudioSystem::playEffect("Diamond_Appear");
    return true;
}

bool GameManager::CollectDiamond(Block* block) {
    if (!block->FlyDiamond())
        return false;
    Wallet::Credit(1, DiamondReason::BoardDiamond);
    if (spawnDiamondTimer)
        spawnDiamondTimer->OnDiamondCollected();
    hasDiamondOnboard = false;
    return true;
}

void GameManager::RemoveDiamond() {
    for (auto& column : blocks) {
        for (Block* b : column) {
            if (b)
                b->SetIsHasDiamond(false, true);
        }
    }
    hasDiamondOnboard = false;
}

}  // namespace blendrix
