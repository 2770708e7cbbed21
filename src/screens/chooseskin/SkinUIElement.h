#pragma once

#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace engine {
class Button;
class GameObject;
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class StateChooseSkin;
struct SkinProperty;

// One card of the skin list: the skin's name and colours, and a use or a buy button.
class SkinUIElement : public engine::Component {
public:
    static constexpr engine::Vec2 CARD_SIZE{920, 225};
    static constexpr float UNLOCK_EFFECT_DELAY = 0.1f;

    engine::UILabel* txtNameOfSkin = nullptr;
    engine::UILabel* txtUse = nullptr;
    engine::UILabel* txtSkinPrice = nullptr;
    engine::UIImage* imgBg = nullptr;
    engine::Button* btnBuy = nullptr;
    engine::Button* btnUse = nullptr;
    engine::Button* btnUseLarge = nullptr;  // covers the card
    const SkinProperty* skinProperty = nullptr;
    std::vector<engine::UIImage*> blocksColor;
    StateChooseSkin* stateChooseSkin = nullptr;
    engine::GameObject* unlockEffect = nullptr;
    engine::UIImage* notiImage = nullptr;

    void OnSpawn();
    void UpdateState();
    void OnUseClicked();
    void OnBuyClicked();
    void RemoveUnlockEffectOnEnter();
    void SetStateChooseSkin(StateChooseSkin* s) { stateChooseSkin = s; }

    bool IsBuyShown() const;

private:
    bool IsCurrent() const;
    engine::Routine C_UnlockEffect();
};

}  // namespace blendrix
