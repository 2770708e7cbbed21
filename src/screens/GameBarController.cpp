#include "screens/GameBarController.h"

#include "data/GameData.h"

namespace blendrix {

// Credits one diamond through GameData, whatever position is passed.
void GameBarController::IncreaseSingleDiamond(engine::Vec3 /*worldPosition*/) {
    GameData::IncreaseDiamond(1);
}

}  // namespace blendrix
