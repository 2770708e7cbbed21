/*
 * Runs the diamond shop overlay from entry to payout. Entering freezes game time and resets the
 * texts; from then on WakeInMicros asks for a frame whenever the video button's colour disagrees
 * with the ad's availability, and Update repaints it. A tap goes through DiamondVideoWatch, which
 * credits the wallet only when the ad's callback reports the video as watched. OpenForShortfall is
 * the static way in from elsewhere and writes its message after the entry has cleared the line.
 */
#include "screens/shopdiamond/StateShopDiamond.h"
#include "data/Wallet.h"

#include <string>

#include "ads/AdsManager.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "game/Constant.h"
#include "presentation/SkinManager.h"
#include "screens/PlayerMessages.h"
#include "screens/StateManager.h"
#include "services/AudioSystem.h"
#include "ui/MessageLine.h"

namespace blendrix {

void StateShopDiamond::OnEnter(bool isAnim) {
    GameState::OnEnter(isAnim);
    AudioSystem::playEffect(SoundName::SHINE);
    engine::Time::SetTimeScale(0);
    // Drops the line left from an earlier visit. OpenForShortfall depends on this happening on
    // entry, before it shows its own text.
    if (message != nullptr)
        message->Clear();
    if (videoDiamond != nullptr)
        videoDiamond->text = std::to_string(Constant::VIDEO_DIAMOND);
}

void StateShopDiamond::OnExit(bool isAnim) {
    GameState::OnExit(isAnim);
}

void StateShopDiamond::OnFinishAnimIn() {
    // A pause screen under this overlay stops drawing.
    if (auto* sm = StateManager::instance())
        sm->DisableStatePause();
}

// The video button follows the ad's availability: a frame only when the two differ.
int64_t StateShopDiamond::WakeInMicros(const engine::TimeState& /*time*/) const {
    // The same guards as in Update, so no frame is requested for work that Update would skip.
    if ((canvas != nullptr && !canvas->enabled()) || imgWatchVideo == nullptr)
        return engine::NO_WAKE;
    const AdsManager* ads = AdsManager::instance();
    const engine::Color want = ads != nullptr && ads->IsRewardAvailable() ? active : unActive;
    const engine::Color& is = imgWatchVideo->color;
    // Alpha is left out because Update recolours through SetColorWithOutAlpha: a difference in
    // alpha alone must not keep asking for frames. Zero asks for one right away.
    return is.r == want.r && is.g == want.g && is.b == want.b ? engine::NO_WAKE : 0;
}

void StateShopDiamond::Update() {
    if (canvas != nullptr && !canvas->enabled())
        return;
    if (imgWatchVideo == nullptr)
        return;
    const AdsManager* ads = AdsManager::instance();
    const bool available = ads != nullptr && ads->IsRewardAvailable();
    ExtensionMethods::SetColorWithOutAlpha(imgWatchVideo, available ? active : unActive);
}

void StateShopDiamond::DiamondVideoWatch() {
    AdsManager* ads = AdsManager::instance();
    // Asked again at the tap, since the colour is only a hint: nothing here disables the grey
    // button, and the ad may have gone since the last repaint.
    if (ads == nullptr || !ads->IsRewardAvailable()) {
        if (message != nullptr)
            message->Show(PlayerMessages::VIDEO_NOT_AVAILABLE);
        return;
    }
    // The screen object lives as long as the scene, as the ads do.
    ads->ShowRewardVideo(
        [this](bool watched) {
            if (!watched) {
                if (message != nullptr)
                    message->Show(PlayerMessages::UnpaidVideo(AdsManager::instance()));
                return;
            }
            // The same constant that OnEnter writes on the label, so the amount paid matches the
            // amount promised.
            Wallet::Credit(Constant::VIDEO_DIAMOND, DiamondReason::VideoReward);
        },
        "freeDiamond");
}

void StateShopDiamond::OpenForShortfall(bool replace) {
    StateManager* sm = StateManager::instance();
    if (sm == nullptr)
        return;
    sm->LoadNextState(ScreenName::SHOP_DIAMOND, replace);
    // The switch enters the shop at once, unless one already under way dropped it.
    auto* shop = dynamic_cast<StateShopDiamond*>(sm->FindStateByName(ScreenName::SHOP_DIAMOND));
    // Without the isShowing test, a dropped switch would write the message on a hidden shop.
    if (shop != nullptr && shop->isShowing && shop->message != nullptr)
        shop->message->Show(PlayerMessages::NOT_ENOUGH_DIAMONDS);
}

void StateShopDiamond::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    ExtensionMethods::SetColorWithOutAlpha(imgTransparentBg, skin.bgColor);
    ExtensionMethods::SetColorWithOutAlpha(imgBackground, skin.bgColor);
    for (engine::UIImage* image : imgBgElement)
        ExtensionMethods::SetColorWithOutAlpha(image, skin.nBg);
    // The bar's light colour, as on the bar's own counter, unless it fades into the capsule.
    const engine::Color gemInk =
        ColorContrast::InkOn(skin.gBModeAndPause, skin.gBTopAndBot, skin.gBScoreText);
    for (engine::UILabel* label : txtGemValue)
        ExtensionMethods::SetColorWithOutAlpha(label, gemInk);
    ExtensionMethods::SetColorWithOutAlpha(imgPanelFrame, skin.gBTopAndBot);
    ExtensionMethods::SetColorWithOutAlpha(imgGemCapsule, skin.gBModeAndPause);
    ExtensionMethods::SetColorWithOutAlpha(imgOffer, skin.dElementBG);
    for (engine::UILabel* label : panelTexts)
        ExtensionMethods::SetColorWithOutAlpha(label, skin.gBScoreText);
    if (message != nullptr)
        message->SetColor(skin.gBScoreText);
    // Unlike the other texts, the hint has its alpha set too, worked out against this skin's
    // background.
    if (txtHint != nullptr)
        txtHint->color = skin.gBScoreText.WithAlpha(
            ColorContrast::ReadableAlpha(skin.gBScoreText, skin.bgColor, HINT_ALPHA));
}

}  // namespace blendrix
