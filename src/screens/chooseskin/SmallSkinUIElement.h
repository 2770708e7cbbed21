#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class GameObject;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

// The game-over screen's reward card: either free diamonds or a free skin.
class SmallSkinUIElement : public engine::Component {
public:
    bool isFb = false;
    std::vector<engine::UIImage*> blocksColor;
    engine::UILabel* txtNameOfSkin = nullptr;
    engine::UILabel* freeDiamondValue = nullptr;
    engine::UIImage* imgBG = nullptr;
    engine::UIImage* imgFG = nullptr;
    engine::GameObject* freeCoinPart = nullptr;
    engine::GameObject* FreeSkinPart = nullptr;

    void UpdateState(bool isFreeCoin);
};

}  // namespace blendrix
