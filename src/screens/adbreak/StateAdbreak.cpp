/*
 * Runs the announcement before a mid-run interstitial as a small sequence. OnEnter resets the bar
 * and the count and stops game time, StartCount opens the gate, and Update fills the bar and then
 * asks for the ad. OnAdFinished ends the sequence by requesting the game screen and restarting the
 * ad clock. startCount is the gate: while it is false, Update does nothing.
 */
#include "screens/adbreak/StateAdbreak.h"
#include "framework/SoundName.h"
#include "game/GameManager.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "presentation/Icons.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/game/StateGame.h"
#include "services/AudioSystem.h"
#include "services/GameEventLog.h"

namespace blendrix {

void StateAdbreak::OnEnter(bool isAnim) {
    StateManager* sm = StateManager::instance();
    if (sm != nullptr && sm->stateGame != nullptr)
        sm->stateGame->DisableTouch();
    if (part1)
        part1->anchoredPosition = part1OriginPos;
    // An earlier showing may have left the announcement faded.
    ExtensionMethods::SetAlpha(part1Text, 1);
    UpdateFillImage(0);
    GameEventLog::LogStartAdbreak();
    countedMicros = 0;
    // The bar still fills with game time stopped, because Update counts unscaled microseconds.
    engine::Time::SetTimeScale(0);
    GameState::OnEnter(isAnim);
    AudioSystem::playEffect(SoundName::AD_BREAK);
    // Without the "In" animation nothing would raise the start of the count.
    if (!isAnim || anim == nullptr)
        StartCount();
}

void StateAdbreak::OnExit(bool isAnim) {
    GameState::OnExit(isAnim);
    // Leaving before the bar is full cancels the count, so no ad is requested.
    startCount = false;
    StateManager* sm = StateManager::instance();
    if (sm != nullptr && sm->stateGame != nullptr)
        sm->stateGame->ActiveTouch();
}

void StateAdbreak::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    ExtensionMethods::SetColorWithOutAlpha(imgDim, skin.bgColor);
    ExtensionMethods::SetColorWithOutAlpha(imgIconDisc, skin.aIcon);
    if (imgVideo)
        imgVideo->SetColor(skin.aIcon);
    if (imgFill)
        imgFill->color = skin.aIcon;
    // The announcement may be mid-fade; the quieter pieces keep their opacity.
    ExtensionMethods::SetColorWithOutAlpha(part1Text, skin.aText);
    ExtensionMethods::SetColorWithOutAlpha(txtThanks, skin.aText);
    ExtensionMethods::SetColorWithOutAlpha(imgTrack, skin.aText);
}

void StateAdbreak::StartCount() {
    startCount = true;
}

void StateAdbreak::UpdateFillImage(float percent) {
    if (imgFill)
        imgFill->fillAmount = percent;
}

void StateAdbreak::Update() {
    if (!startCount)
        return;
    countedMicros += engine::Engine::Get().time.unscaledDeltaMicros;
    // At 450,000 microseconds the bar stands at 0.5; the clamp holds it at 1 if a long frame
    // overshoots.
    UpdateFillImage(std::clamp(
        static_cast<float>(countedMicros) / static_cast<float>(ANNOUNCE_MICROS), 0.0f, 1.0f));
    // Exactly 900,000 still waits, so the full bar gets its own frame before the ad is requested.
    if (countedMicros <= ANNOUNCE_MICROS)
        return;
    // Closed before the request, so later frames cannot ask for a second ad.
    startCount = false;
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowInterstitial([](bool) { OnAdFinished(); }, "adBreak");
    } else {
        OnAdFinished();
    }
}

// Static, so the ad's callback holds no pointer to this screen.
void StateAdbreak::OnAdFinished() {
    // The result is not read: a failed ad leads back to the run as a shown one does.
    GameEventLog::LogFinishAdbreak();
    if (StateManager* sm = StateManager::instance())
        sm->LoadNextState(ScreenName::GAME);
    if (GameManager* gm = GameManager::instance())
        gm->ResetAdBreakTime();
}

}  // namespace blendrix
