#include "game/DiamondSpawnerHelper.h"

#include "engine/Engine.h"
#include "engine/Random.h"

namespace blendrix {

namespace {
struct DiamondCache {
    Coord cache{-1, -1};
};
DiamondCache& Statics() {
    return engine::Engine::Get().Globals<DiamondCache>();
}
}  // namespace

Coord DiamondSpawnerHelper::PosForDiamond(const Board& board) {
    const int col = engine::Random::RangeInt(0, BoardConstant::COLUMNS);
    // Columns hang from row 0 without gaps, so rows 0..n-1 are the occupied ones.
    const int n = board.BlocksInColumn(col);
    if (n == 0)
        return {-1, -1};
    const Coord pos{col, engine::Random::RangeInt(0, n)};
    if (pos == Statics().cache)
        return {-1, -1};
    return pos;
}

void DiamondSpawnerHelper::SetCache(Coord pos) {
    Statics().cache = pos;
}
Coord DiamondSpawnerHelper::Cache() {
    return Statics().cache;
}

}  // namespace blendrix
