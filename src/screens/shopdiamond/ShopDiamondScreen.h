#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class StateShopDiamond;

// The "ShopDiamond" screen's layout: a card over the dimmed board with one offer, a
// rewarded video for diamonds.
StateShopDiamond* BuildShopDiamondScreen(engine::Scene& scene);

}  // namespace blendrix
