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

Coord DiamondSpawnerHelper::PosForDiamond(
    Block* const (&blocks)[Constant::MAX_COLLUMN][Constant::MAX_ROW]) {
    const int col = engine::Random::RangeInt(0, Constant::MAX_COLLUMN);
    int n = 0;
    for (int row = 0; row < Constant::MAX_ROW; ++row)
        n += blocks[col][row] != nullptr ? 1 : 0;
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
