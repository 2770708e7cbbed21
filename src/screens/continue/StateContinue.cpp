/*
 * Runs the timed offer to continue a lost run. OnEnter resets the visit, StartCount lets Update
 * advance the clock, and Update derives the ring, the number, the decline and the timeout from one
 * counter, countedMicros. The startCount flag gates all of this: a video clears it and an unpaid
 * one sets it again, so the count resumes where it stopped. Leaving goes through Request, which
 * waits if the state manager is busy.
 */
#include "screens/continue/StateContinue.h"

#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "services/GameEventLog.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ExtensionMethods.h"
#include "game/GameManager.h"
#include "presentation/Icons.h"
#include "presentation/SkinManager.h"
#include "screens/PlayerMessages.h"
#include "screens/StateManager.h"
#include "services/AudioSystem.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "ui/MessageLine.h"

namespace blendrix {

namespace {
constexpr int HEART_BEATS = 5;
constexpr float CLOCK_VOLUME = 0.7f;
constexpr float NO_THANKS_FADE_IN = 0.15f;
constexpr float NO_THANKS_FADE_OUT = 0.1f;
}  // namespace

// The first number shown: 6 seconds give 5, because 0 takes a second of its own. A duration under
// one second gives 0 rather than a negative number.
int StateContinue::LastNumber() const {
    return std::max(0, static_cast<int>(defaultTimeToEnd - 1));
}

// The same object serves every visit, so what the last one left behind is cleared here: a button
// caught in mid-beat, a visible decline, an old message and the counted time.
void StateContinue::OnEnter(bool isAnim) {
    if (imgPlayOn) {
        imgPlayOn->gameObject().SetActive(true);
        engine::KillTweensOf(&imgPlayOn->transform());
        imgPlayOn->transform().localScale = {1, 1, 1};
    }
    GameState::OnEnter(isAnim);
    countedMicros = 0;
    startCount = false;
    waitingForVideo = false;
    if (txtNoThanks) {
        engine::KillTweensOf(txtNoThanks);
        txtNoThanks->gameObject().SetActive(false);
    }
    SetNoThanksInteractable(false);
    if (message)
        message->Clear();
    currentTime = LastNumber();
    if (txtTime)
        txtTime->text = std::to_string(currentTime);
    if (imgTimeCircle)
        imgTimeCircle->fillAmount = 0;
    // Without the "In" animation nothing would raise the start of the count.
    if (!isAnim || anim == nullptr)
        StartCount();
}

void StateContinue::StartCount() {
    startCount = true;
    // Ends a heartbeat left from an earlier start, so that two never beat the button at once.
    StopRoutine(heartBeat);
    heartBeat = StartRoutine(C_HeartBeat());
}

void StateContinue::Update() {
    if (!startCount)
        return;
    // Unscaled time keeps the count going at real speed whatever the game's time scale. Summing
    // whole microseconds adds no rounding error from frame to frame.
    countedMicros += engine::Engine::Get().time.unscaledDeltaMicros;
    const double elapsed = static_cast<double>(countedMicros) / 1e6;
    // The part of the time spent above 0: five seconds out of six.
    const double span = std::max(0.0, static_cast<double>(defaultTimeToEnd) - 1);
    if (imgTimeCircle)
        imgTimeCircle->fillAmount =
            span > 0 ? static_cast<float>(std::clamp(elapsed / span, 0.0, 1.0)) : 1.0f;

    // With a span of 5, an elapsed 1.2 s gives 5 - 1 = 4 and 5.0 s gives 0. The clamp holds 0
    // through the final second instead of going below it.
    const int shown = static_cast<int>(std::clamp(span - std::floor(elapsed), 0.0, span));
    if (shown != currentTime) {
        // Reached once per count, as currentTime then becomes 0 too. The decline is turned off
        // because the screen is about to leave by itself.
        if (shown == 0) {
            AudioSystem::playEffect(SoundName::CLOCK_END);
            SetNoThanksInteractable(false);
        }
        currentTime = shown;
        if (txtTime)
            txtTime->text = std::to_string(shown);
    }

    if (elapsed >= defaultTimeToEnd) {
        SetNoThanksInteractable(false);
        // Cleared before leaving, so the next Update returns at once and the end is not requested
        // again.
        startCount = false;
        ToEnd();
        return;
    }
    // The label's active flag works as a latch: the fade starts on the first frame past the limit
    // and not again until OnEnter hides the label.
    if (elapsed >= defaultTimeToNoThanks && txtNoThanks &&
        !txtNoThanks->gameObject().activeSelf()) {
        txtNoThanks->gameObject().SetActive(true);
        ExtensionMethods::SetAlpha(txtNoThanks, 0);
        engine::DOFade(*txtNoThanks, 1, NO_THANKS_FADE_IN).OnComplete([this] {
            // Not once 0 is showing: by then the screen is about to give up.
            if (startCount && currentTime > 0)
                SetNoThanksInteractable(true);
        });
    }
}

// One round takes 0.12 + 0.12 + 0.12 + 0.64 = 1 second, so five rounds accompany the numbers 5 to
// 1. The flag is read at the top of a round, so a beat already under way is not cut short by it.
engine::Routine StateContinue::C_HeartBeat() {
    for (int i = 0; i < HEART_BEATS; ++i) {
        if (!startCount)
            continue;
        AudioSystem::playEffect(SoundName::CLOCK, CLOCK_VOLUME);
        Beat(1.1f, 0.12f);
        co_await engine::WaitForSeconds(0.12f);
        // Asks for 0.2 s but is replaced after 0.12 s by the next Beat, so the second thump begins
        // before the button is quite back to its normal size.
        Beat(1.0f, 0.2f);
        co_await engine::WaitForSeconds(0.12f);
        AudioSystem::playEffect(SoundName::CLOCK, CLOCK_VOLUME);
        Beat(1.1f, 0.12f);
        co_await engine::WaitForSeconds(0.12f);
        Beat(1.0f, 0.12f);
        co_await engine::WaitForSeconds(0.64f);
    }
}

void StateContinue::Beat(float scale, float seconds) {
    if (imgPlayOn == nullptr)
        return;
    // Each beat replaces the one before; two scale tweens on the same transform would pull against
    // each other.
    engine::KillTweensOf(&imgPlayOn->transform());
    engine::DOScale(imgPlayOn->transform(), scale, seconds);
}

void StateContinue::OnNothanksClicked() {
    // Turned off first, so a second press cannot ask for the end again.
    SetNoThanksInteractable(false);
    AudioSystem::playEffect(SoundName::CLOCK_END);
    startCount = false;
    ToEnd();
}

// The back key does something only while the decline itself could be pressed. It is ignored while
// the link is hidden, fading in or turned off at 0.
void StateContinue::OnKeyBack() {
    if (noThanksBtn != nullptr && noThanksBtn->IsInteractable() &&
        noThanksBtn->gameObject().activeInHierarchy())
        OnNothanksClicked();
}

void StateContinue::OnPlayOnClicked() {
    if (waitingForVideo)
        return;
    AdsManager* ads = AdsManager::instance();
    // A facade with nothing to show never answers: say so rather than wait for ever.
    if (ads == nullptr || !ads->IsRewardAvailable()) {
        if (message)
            message->Show(PlayerMessages::VIDEO_NOT_AVAILABLE);
        return;
    }
    // Both flags are set before the call because the answer may come at once, and OnVideoClosed
    // discards an answer that finds waitingForVideo false. Clearing startCount freezes the clock
    // without losing countedMicros.
    startCount = false;
    waitingForVideo = true;
    ads->ShowRewardVideo([this](bool watched) { OnVideoClosed(watched); }, "playOn");
}

void StateContinue::OnVideoClosed(bool watched) {
    if (!waitingForVideo)
        return;  // a second answer for the same video
    waitingForVideo = false;
    if (watched) {
        Request(ScreenName::GAME);
        if (GameManager* gm = GameManager::instance())
            gm->Continue();
        GameEventLog::LogOnWatchVideoToPlayOn(true);
    } else {
        KeepOffer(PlayerMessages::UnpaidVideo(AdsManager::instance()));
        GameEventLog::LogOnWatchVideoToPlayOn(false);
    }
    if (FirebaseRemoteConfigMgr::resetAdbreakTimeAfterRewarded() == 1) {
        if (GameManager* gm = GameManager::instance())
            gm->ResetAdBreakTime();
    }
}

// Only the flag is set again, so a video opened at 3.4 s resumes at 3.4 s with 2 still showing.
void StateContinue::KeepOffer(const char* why) {
    if (message)
        message->Show(why);
    startCount = true;
    // A decline that had faded in before the video works again; one still fading in is
    // made pressable when its fade ends.
    if (txtNoThanks && txtNoThanks->gameObject().activeSelf() && txtNoThanks->color.a >= 1 &&
        currentTime > 0)
        SetNoThanksInteractable(true);
}

void StateContinue::ToEnd() {
    Request(ScreenName::END);
    FadeOutNoThanks();
}

// With the manager free the switch is made at once; otherwise a routine holds the name until it
// is.
void StateContinue::Request(const std::string& name) {
    StateManager* sm = StateManager::instance();
    if (sm == nullptr)
        return;
    if (sm->IsBusy()) {
        StartRoutine(C_RequestWhenFree(name));
    } else {
        sm->LoadNextState(name);
    }
}

// The name is taken by value because the coroutine outlives the call that started it: a reference
// to the caller's string could dangle after the first wait. Request has already checked that the
// manager exists.
engine::Routine StateContinue::C_RequestWhenFree(std::string name) {
    StateManager* sm = StateManager::instance();
    co_await engine::WaitUntil([sm] { return !sm->IsBusy(); });
    sm->LoadNextState(name);
}

void StateContinue::FadeOutNoThanks() {
    if (txtNoThanks == nullptr)
        return;
    // A fade-in may still be running, and it would work against this fade-out on the same alpha.
    engine::KillTweensOf(txtNoThanks);
    engine::DOFade(*txtNoThanks, 0, NO_THANKS_FADE_OUT).SetUpdate(true);
}

void StateContinue::SetNoThanksInteractable(bool value) {
    if (noThanksBtn)
        noThanksBtn->interactable = value;
}

void StateContinue::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    // Keeps the backdrop's own alpha, so changing the theme does not make it opaque over the
    // board.
    ExtensionMethods::SetColorWithOutAlpha(imgDim, skin.bgColor);
    for (engine::UIImage* circle : {imgBackwardCircle, imgSmallBackwardCircle}) {
        if (circle)
            circle->color = skin.cBackwardCircke;
    }
    if (imgTimeCircle)
        imgTimeCircle->color = skin.cFrontCircle;
    if (imgPlayOn)
        imgPlayOn->color = skin.cPlayOnBtn;
    if (imgVideo)
        imgVideo->SetColor(skin.cPlayOnTextAndIcon);
    if (txtPlayOn)
        txtPlayOn->color = skin.cPlayOnTextAndIcon;
    if (txtTime)
        txtTime->color = skin.cCountNumberText;
    if (txtContinue)
        txtContinue->color = skin.cContinueText;
    // The decline label may be mid-fade.
    ExtensionMethods::SetColorWithOutAlpha(txtNoThanks, skin.cNoThanksText);
    if (message)
        message->SetColor(skin.cContinueText);
}

}  // namespace blendrix
