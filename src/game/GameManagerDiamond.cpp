// Diamonds placed on board blocks.
#include "engine/Engine.h"
#include "framework/SoundName.h"
#include "game/Block.h"
#include "game/GameManager.h"
#include "game/SpawnDiamondTimer.h"
#include "services/AudioSystem.h"

namespace blendrix {

bool GameManager::SpawnDiamond() {
    // The run chooses the cell and gets the busy flag as part of the question. An invalid position
    // means no diamond was placed, and then there is no sound either.
    const Coord pos = run.PlaceDiamond(engine::Engine::Get().random, isDoingAnimShoot);
    if (!pos.Valid())
        return false;
    if (Block* b = blocks[pos.col][pos.row])
        b->SetIsHasDiamond(true, true);
    AudioSystem::playEffect(SoundName::DIAMOND_APPEAR);
    return true;
}

bool GameManager::PlaceDiamond(int col, int row) {
    // The run decides first; when it refuses, the block on screen stays unchanged.
    if (!run.PutDiamond({col, row}))
        return false;
    if (Block* b = blocks[col][row])
        b->SetIsHasDiamond(true, false);
    return true;
}

bool GameManager::CollectDiamond(Coord c) {
    // The run has to confirm the diamond before anything is paid, so a cell without one credits
    // nothing.
    if (!run.CollectDiamond(c))
        return false;
    DiamondPaidOut(blocks[c.col][c.row]);
    return true;
}

void GameManager::RemoveDiamond() {
    for (auto& column : blocks) {
        // Nothing is paid here: the diamonds vanish from the blocks and then from the run.
        for (Block* b : column) {
            if (b)
                b->SetIsHasDiamond(false, true);
        }
    }
    run.RemoveDiamonds();
}

}  // namespace blendrix
