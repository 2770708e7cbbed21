#pragma once

#include <vector>

#include "engine/Math.h"
#include "screens/GameState.h"

namespace engine {
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class MessageLine;

// The "ShopDiamond" screen: diamonds outside play, one rewarded video at a time. The
// board stays frozen while it shows; the bar's back or pause button leaves it. It says
// when a video paid nothing, and when it was opened for want of diamonds.
class StateShopDiamond : public GameState {
public:
    engine::UIImage* imgWatchVideo = nullptr;
    engine::UILabel* videoDiamond = nullptr;
    engine::Color active = engine::Color::FromHex("#2FB344");
    engine::Color unActive = engine::Color::FromHex("#6B7080");

    // Recoloured by the theme.
    engine::UIImage* imgTransparentBg = nullptr;
    engine::UIImage* imgBackground = nullptr;
    std::vector<engine::UIImage*> imgBgElement;
    std::vector<engine::UILabel*> txtGemValue;
    // Beyond those: the panel's frame, the reward capsule and the texts straight on the
    // panel take the bar's colours, as the pause screen's do.
    engine::UIImage* imgPanelFrame = nullptr;
    engine::UIImage* imgGemCapsule = nullptr;
    engine::UIImage* imgOffer = nullptr;  // the offer's tile, the skin's shop item colour
    std::vector<engine::UILabel*> panelTexts;
    MessageLine* message = nullptr;
    // The line under the title, muted as far as it still reads.
    static constexpr float HINT_ALPHA = 0.6f;
    engine::UILabel* txtHint = nullptr;

    void OnEnter(bool isAnim = true) override;
    void OnExit(bool isAnim = true) override;
    // The back key does nothing here: the bar's back button knows where the shop came from.
    void OnKeyBack() override { BackThroughBar(); }
    void OnFinishAnimIn() override;
    void UpdateTheme() override;
    void Update() override;
    int64_t WakeInMicros(const engine::TimeState& time) const override;

    void DiamondVideoWatch();

    // Opens the shop because something cost more than the balance, and says so.
    static void OpenForShortfall(bool replace = true);
};

}  // namespace blendrix
