#include "screens/rateus/RateUsScreen.h"

#include "framework/ScreenName.h"
#include "screens/ReturnToGameScreen.h"
#include "ui/ScreenKit.h"

namespace blendrix {

GameState* BuildRateUsScreen(engine::Scene& scene) {
    auto* placeholder = kit::CreateScreen<ReturnToGameScreen>(scene, ScreenName::RATE_US, 30);
    return placeholder;
}

}  // namespace blendrix
