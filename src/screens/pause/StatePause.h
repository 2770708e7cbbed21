#pragma once

#include <vector>

#include "engine/Routine.h"
#include "presentation/Icons.h"
#include "screens/GameState.h"

namespace engine {
class UIImage;
class UILabel;
}  // namespace engine

namespace blendrix {

// The "Pause" screen: the menu over the frozen board. Settings toggles, the entries to
// the other menus and a restart. It stays entered underneath its overlays.
class StatePause : public GameState {
public:
    engine::UIImage* imgRuleRedCircle = nullptr;
    IconView* imgSoundIcon = nullptr;
    Icon spriteMute = Icon::SoundOff;
    Icon spriteUnMute = Icon::SoundOn;
    IconView* imgVibrateIcon = nullptr;
    Icon spriteVibrate = Icon::VibrateOn;
    Icon spriteUnVibrate = Icon::VibrateOff;

    // Recoloured by the theme.
    engine::UIImage* imgTransparentBg = nullptr;
    engine::UIImage* imgBg = nullptr;
    engine::UIImage* imgLeaderBoard = nullptr;
    engine::UIImage* imgMute = nullptr;
    engine::UIImage* imgVibrate = nullptr;
    engine::UIImage* imgShopSkin = nullptr;
    engine::UIImage* imgShop = nullptr;
    engine::UIImage* imgPlay = nullptr;
    std::vector<IconView*> imgicons;
    std::vector<engine::UILabel*> texts;
    // Beyond the themed pieces above: the panel's frame and the tiles without a colour
    // of their own take the bar's colours; labels straight on the panel take the bar's
    // text colour, which reads on bgColor.
    engine::UIImage* imgPanelFrame = nullptr;
    std::vector<engine::UIImage*> imgMenuTiles;
    std::vector<engine::UILabel*> panelTexts;
    // On those tiles the menu's ink, or the bar's where it would not read on them.
    std::vector<engine::UILabel*> menuTileTexts;
    std::vector<IconView*> menuTileIcons;
    // The line under the title, muted as far as it still reads.
    static constexpr float HINT_ALPHA = 0.6f;
    engine::UILabel* txtHint = nullptr;

    void OnEnter(bool isAnim = true) override;
    void OnExit(bool isAnim = true) override;
    void OnKeyBack() override;
    void UpdateTheme() override;

    void OnShopDiamondClicked();
    void OnChooseSkinClicked();
    void OnChooseModeClicked();
    void OnRecordClicked();
    void OnRulesClicked();
    void OnReplayClicked();
    void OnSoundButtonClicked();
    void OnVibrateButtonClicked();
    void OnLeaderBoardButtonClicked();

    void ShowRuleRedCircle();
    void HideRuleRedCircle();
    void UpdateMuteButton();
    void UpdateVibrateButton();

private:
    engine::Routine C_Replay();
    bool isReplaying = false;  // one restart per visit, however often the button is hit
};

}  // namespace blendrix
