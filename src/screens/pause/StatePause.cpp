/*
 * Handles the pause menu: it opens other screens, flips the sound and vibration settings and
 * restarts the run. The settings live in GameData, and the icons are redrawn from there on entry
 * and after each switch. A restart is guarded by isReplaying, which OnEnter clears, and runs as a
 * routine that reports the old run before resetting it and then returns to the play field.
 * UpdateTheme recolours what BuildPauseScreen registered.
 */
#include "screens/pause/StatePause.h"

#include <string>
#include <utility>

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "game/GameManager.h"
#include "platform/Haptics.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/gamebar/GameBarController.h"
#include "services/AudioSystem.h"
#include "services/GameEventLog.h"
#include "services/GooglePlayerServiceMgr.h"
#include "services/TrackingManager.h"

namespace blendrix {

namespace {
// Does nothing when there is no state manager. The replace flag is passed on unchanged: true for
// the play field and the mode choice, false for the shop, skins, records and rules.
void Open(const std::string& name, bool replace) {
    if (auto* sm = StateManager::instance())
        sm->LoadNextState(name, replace);
}
}  // namespace

void StatePause::OnEnter(bool isAnim) {
    // C_Replay leaves the flag set, so without this reset the restart button would work once and
    // then ignore taps on later visits.
    isReplaying = false;
    if (GameData::ShouldShowPauseRedCircle())
        ShowRuleRedCircle();
    else
        HideRuleRedCircle();
    UpdateMuteButton();
    UpdateVibrateButton();
    GameState::OnEnter(isAnim);
}

void StatePause::OnExit(bool isAnim) {
    GameState::OnExit(isAnim);
}

void StatePause::OnKeyBack() {
    Open(ScreenName::GAME, true);
}

void StatePause::OnShopDiamondClicked() {
    Open(ScreenName::SHOP_DIAMOND, false);
}

void StatePause::OnChooseSkinClicked() {
    Open(ScreenName::CHOOSE_SKIN, false);
}

void StatePause::OnRecordClicked() {
    Open(ScreenName::RECORD, false);
}

// Clears the dot in three places: on this tile, on the game bar if there is one, and in the stored
// state that OnEnter reads. Without the last, the dot would be back on the next entry.
void StatePause::OnRulesClicked() {
    Open(ScreenName::RULES, false);
    HideRuleRedCircle();
    if (auto* bar = GameBarController::instance())
        bar->HidePauseRedCircle();
    // Neither dot shows again until the next rainbow block.
    GameData::DonePauseRedCircle();
}

void StatePause::OnChooseModeClicked() {
    Open(ScreenName::CHOOSE_MODE, true);
}

void StatePause::OnLeaderBoardButtonClicked() {
    GooglePlayerServiceMgr::ShowLeaderboardsUI();
}

void StatePause::OnSoundButtonClicked() {
    // Flipped before the effect plays, so the sound is played under the new setting.
    GameData::SetIsMute(!GameData::GetIsMute());
    AudioSystem::playEffect(SoundName::BUTTON_2);
    UpdateMuteButton();
}

void StatePause::OnVibrateButtonClicked() {
    GameData::SetIsViBrate(!GameData::GetIsVibrate());
    UpdateVibrateButton();
    // Reads the setting after the switch, so the tick comes when vibration was turned on and not
    // when it was turned off.
    if (GameData::GetIsVibrate())
        Haptics::LightTick();
}

void StatePause::OnReplayClicked() {
    // The menu stays up for at least 0.2 s after the first tap; a second one in that time would
    // log and restart the run again.
    if (isReplaying)
        return;
    isReplaying = true;
    StartRoutine(C_Replay());
}

engine::Routine StatePause::C_Replay() {
    // The manager may be null: the figures are then reported as 0, the reset is skipped and the
    // play field still opens.
    GameManager* gm = GameManager::instance();
    if (auto* tracking = TrackingManager::instance()) {
        tracking->TrackEvent("ReplayWithRainbowCount", "RainbowCount",
                             std::to_string(gm != nullptr ? gm->RainbowCount() : 0));
    }
    isPrepareToShowInter = true;
    // The rainbow count and the duration belong to the run being left, so both are read before
    // ClearGameData and Restart.
    GameEventLog::LogGameDuration(gm != nullptr ? gm->GameDuration() : 0);
    if (gm != nullptr) {
        gm->ClearGameData();
        // The abandoned run still counts for the best score; Restart resets the score.
        gm->ChangeLeaderBoardOnEnd();
        gm->Restart();
    }
    // Real time, because the board is frozen behind the menu.
    co_await engine::WaitForSecondsRealtime(0.2f);
    Open(ScreenName::GAME, true);
}

void StatePause::ShowRuleRedCircle() {
    if (imgRuleRedCircle != nullptr)
        imgRuleRedCircle->gameObject().SetActive(true);
}

void StatePause::HideRuleRedCircle() {
    if (imgRuleRedCircle != nullptr)
        imgRuleRedCircle->gameObject().SetActive(false);
}

void StatePause::UpdateMuteButton() {
    if (imgSoundIcon != nullptr)
        imgSoundIcon->SetIcon(GameData::GetIsMute() ? spriteMute : spriteUnMute);
}

void StatePause::UpdateVibrateButton() {
    if (imgVibrateIcon != nullptr)
        imgVibrateIcon->SetIcon(GameData::GetIsVibrate() ? spriteVibrate : spriteUnVibrate);
}

void StatePause::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    ExtensionMethods::SetColorWithOutAlpha(imgTransparentBg, skin.bgColor);
    // Pairs each image with its skin colour. A null image is skipped, so a layout may leave out a
    // tile. A new coloured tile needs an entry here to follow the skin.
    const std::pair<engine::UIImage*, engine::Color> fills[] = {
        {imgBg, skin.bgColor},       {imgLeaderBoard, skin.pLeaderBoard}, {imgMute, skin.pMute},
        {imgVibrate, skin.pVibrate}, {imgShopSkin, skin.pNoAd},           {imgShop, skin.pShopCoin},
        {imgPlay, skin.pPlay},
    };
    for (const auto& [image, color] : fills) {
        if (image != nullptr)
            image->color = color;
    }
    for (IconView* icon : imgicons) {
        if (icon != nullptr)
            icon->SetColor(skin.pIconAndText);
    }
    for (engine::UILabel* label : texts) {
        if (label != nullptr)
            label->color = skin.pIconAndText;
    }
    if (imgPanelFrame != nullptr)
        imgPanelFrame->color = skin.gBTopAndBot;
    for (engine::UIImage* tile : imgMenuTiles) {
        if (tile != nullptr)
            tile->color = skin.gBModeAndPause;
    }
    // Worked out once for the shared tile colour and used for captions and icons alike, so the two
    // match on a tile.
    const engine::Color tileInk =
        ColorContrast::InkOn(skin.gBModeAndPause, skin.pIconAndText, skin.gBScoreText);
    for (engine::UILabel* label : menuTileTexts) {
        if (label != nullptr)
            label->color = tileInk;
    }
    for (IconView* icon : menuTileIcons) {
        if (icon != nullptr)
            icon->SetColor(tileInk);
    }
    for (engine::UILabel* label : panelTexts)
        ExtensionMethods::SetColorWithOutAlpha(label, skin.gBScoreText);
    // HINT_ALPHA is the requested opacity; the value applied also depends on the text and card
    // colours of the skin.
    if (txtHint != nullptr)
        txtHint->color = skin.gBScoreText.WithAlpha(
            ColorContrast::ReadableAlpha(skin.gBScoreText, skin.bgColor, HINT_ALPHA));
}

}  // namespace blendrix
