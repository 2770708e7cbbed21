#pragma once

#include "game/Gamemode.h"
#include "screens/GameState.h"

namespace engine {
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class IconView;

// The "ChooseMode" screen: the two modes side by side. No behaviour of its own beyond
// its buttons; the current mode wears a check mark and the other is dimmed: its colour
// mixed into the background, still opaque, so nothing under the screen shows through it.
class StateChooseMode : public GameState {
public:
    static constexpr float OTHER_MODE_MIX = 0.55f;

    engine::UIImage* imgTransparentBg = nullptr;
    engine::UIImage* imgClassicBtn = nullptr;
    engine::UIImage* imgTimeBtn = nullptr;
    engine::UILabel* txtClassic = nullptr;
    engine::UILabel* txtTime = nullptr;
    engine::UILabel* txtClassicInfo = nullptr;
    engine::UILabel* txtTimeInfo = nullptr;
    engine::UILabel* txtTitle = nullptr;
    engine::UILabel* txtClassicCheck = nullptr;
    engine::UILabel* txtTimeCheck = nullptr;

    void OnEnter(bool isAnim = true) override;
    void OnKeyBack() override { BackThroughBar(); }
    void UpdateTheme() override;

    void OnClassicClicked();
    void OnTimeClicked();
    // Marks the mode being played.
    void ShowCurrentMode();

private:
    void Choose(Gamemode mode);
};

}  // namespace blendrix
