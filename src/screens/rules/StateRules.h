#pragma once

#include <vector>

#include "screens/GameState.h"

namespace engine {
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class BlockUI;

// The "Rules" screen: a static page explaining the merges with sample blocks. It is left
// through the top bar (or its own OK button, which goes where the bar would).
class StateRules : public GameState {
public:
    std::vector<BlockUI*> blockUIs;  // each shows the value set on it in the scene

    // Recoloured by the theme: the card, its labels and its button.
    engine::UIImage* imgTransparentBg = nullptr;
    engine::UIImage* imgBg = nullptr;
    engine::UIImage* imgPanelFrame = nullptr;
    engine::UIImage* imgOk = nullptr;
    std::vector<engine::UIImage*> imgKeyCaps;  // the bar's button colour
    std::vector<engine::UILabel*> panelTexts;
    std::vector<engine::UILabel*> keyTexts;  // on the key caps
    std::vector<engine::UILabel*> buttonTexts;
    engine::UILabel* txtGoal = nullptr;  // follows the mode being played

    static constexpr const char* GOAL_CLASSIC = "Keep a free spot for every block!";
    static constexpr const char* GOAL_TIME = "Keep the stack off the bottom line!";

    void OnEnter(bool isAnim = true) override;
    void UpdateTheme() override;

    // Back to "Pause" when the rules were opened over it, else to "Game".
    void OnOkClicked();
    void OnKeyBack() override { BackThroughBar(); }
};

}  // namespace blendrix
