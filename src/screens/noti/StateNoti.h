#pragma once

#include <vector>

#include "engine/Routine.h"
#include "screens/GameState.h"

namespace engine {
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

class IconView;

// The "Noti" screen: asks the player to allow reminder notifications. Allowing plans the
// reminders and remembers the choice; either answer goes back to play.
class StateNoti : public GameState {
public:
    static constexpr float ALLOW_DELAY = 0.2f;

    engine::UIImage* imgTransparentBg = nullptr;
    engine::UIImage* imgBg = nullptr;
    engine::UIImage* imgAllow = nullptr;
    engine::UIImage* imgIconBackground = nullptr;
    std::vector<engine::UILabel*> txts;
    // Beyond the themed pieces above: the bell on its background and the card's frame.
    IconView* imgIcon = nullptr;
    engine::UIImage* imgPanelFrame = nullptr;
    std::vector<engine::UILabel*> hintTexts;  // rText at their own lighter opacity

    void OnEnter(bool isAnim = true) override;
    void UpdateTheme() override;

    // Allow.
    void OnOKClicked();
    // Not now.
    void OnCancelClicked();
    void OnKeyBack() override { OnCancelClicked(); }
    // The back key has no say here.
    void Back() {}

private:
    engine::Routine C_Allow();
};

}  // namespace blendrix
