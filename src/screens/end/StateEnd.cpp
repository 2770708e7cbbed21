/*
 * Runs the screen after a lost run: entering it commits the score, then a count-up routine raises
 * both numbers from 0 and finally moves the share buttons to their place. Sharing is guarded by
 * one flag, set when a sheet comes up and cleared by the player's return, by a timeout or by
 * leaving the screen. Focus and pause events feed the same return check, while Update and
 * WakeInMicros handle the timeout together. Replay restarts the game at once and changes screen
 * after a short real-time wait.
 */
#include "screens/end/StateEnd.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "data/GameData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "game/GameManager.h"
#include "platform/LinkOpener.h"
#include "presentation/Icons.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "screens/chooseskin/SmallSkinUIElement.h"
#include "screens/end/GameOverShareSocial.h"
#include "services/AudioSystem.h"
#include "services/GameEventLog.h"
#include "services/GooglePlayerServiceMgr.h"
#include "services/RatingCotroller.h"
#include "services/ShareEndVerify.h"
#include "services/TrackingManager.h"

namespace blendrix {

void StateEnd::OnEnter(bool isAnim) {
    GameManager* gm = GameManager::instance();
    if (TrackingManager* tracking = TrackingManager::instance())
        tracking->TrackEvent("EndWithRainbowCount", "RainbowCount",
                             std::to_string(gm ? gm->RainbowCount() : 0));
    for (engine::RectTransform* rect : {facebookRect, twitterRect}) {
        if (rect) {
            // A slide left over from an earlier visit would keep writing the position, so it is
            // killed before the reset.
            engine::KillTweensOf(rect);
            rect->anchoredPosition = {0, 0};
        }
    }
    GameEventLog::LogGameDuration(gm != nullptr ? gm->GameDuration() : 0);
    GameState::OnEnter(isAnim);
    // The count-up reads the best score after this commit, so a new record counts up to itself.
    if (gm)
        gm->ChangeLeaderBoardOnEnd();
    // An unfinished count-up would write over the zeros on its next frame, so it stops before they
    // are shown.
    StopRoutine(countUp);
    ShowScores(0, 0);
    // The game may arrive here slowed or paused; normal speed is restored on every entry.
    engine::Time::SetTimeScale(1);
    // Arms the play again button for this visit; OnReplayClicked sets the flag and nothing else
    // clears it.
    isReplaying = false;
    // Without the "In" animation nothing would raise its events.
    if (!isAnim || anim == nullptr) {
        PlaySoundButtonPlay();
        DoAnimIncreaseScore();
    }
}

void StateEnd::ShowScores(long long score, long long best) {
    if (txtScore)
        txtScore->text = std::to_string(score);
    if (txtBest)
        txtBest->text = std::to_string(best);
}

void StateEnd::DoAnimIncreaseScore() {
    // The "In" animation can raise this while a count-up is running, and two routines would fight
    // over the same labels.
    StopRoutine(countUp);
    countUp = StartRoutine(C_IncreaseScore());
}

// Both numbers share one clock and so finish together, whatever their size. Score and best are
// read once at the start, so later changes do not bend the count.
engine::Routine StateEnd::C_IncreaseScore() {
    AudioSystem::playEffect(SoundName::SCORE);
    const GameManager* gm = GameManager::instance();
    const double score = gm ? gm->Score() : 0;
    const double best = GameData::GetHighScore();
    const int64_t total = engine::SecondsToMicros(COUNT_UP_SECONDS);
    int64_t elapsed = 0;
    while (elapsed < total) {
        // At 0.15 of the 0.6 seconds t is 0.25, so a score of 200 shows 50 and a best of 1000
        // shows 250. Fractions are cut off by the cast.
        const double t = static_cast<double>(elapsed) / static_cast<double>(total);
        ShowScores(static_cast<long long>(std::lerp(0.0, score, t)),
                   static_cast<long long>(std::lerp(0.0, best, t)));
        co_await engine::NextFrame();
        // Unscaled time keeps the count moving whatever the game's time scale is.
        elapsed += engine::Engine::Get().time.unscaledDeltaMicros;
    }
    // The loop ends without drawing t = 1, so the exact values are written here.
    ShowScores(static_cast<long long>(score), static_cast<long long>(best));
    // The share offer is refreshed only once the numbers have settled.
    UpdateFreeSkinShare();
}

void StateEnd::PlaySoundButtonPlay() {
    AudioSystem::playEffect(SoundName::BUTTON_GAME_OVER);
}

// One condition drives both the cards and the button positions: anchored y goes to -110 when the
// reward is due and to 0 when it is not. It may be called again in mid-slide, as each old tween is
// killed before a new one starts.
void StateEnd::UpdateFreeSkinShare() {
    const bool isFreeCoin = ShareEndVerify::MeetConditionToShareFreeCoin();
    for (SmallSkinUIElement* card : {facebook, twitter}) {
        if (card)
            card->UpdateState(isFreeCoin);
    }
    for (engine::RectTransform* rect : {facebookRect, twitterRect}) {
        if (rect == nullptr)
            continue;
        engine::KillTweensOf(rect);
        if (isFreeCoin) {
            engine::DOAnchorPos(*rect, {0, SHARE_DUE_OFFSET}, SHARE_MOVE_SECONDS).SetUpdate(true);
        } else {
            engine::DOAnchorPos(*rect, {0, 0}, SHARE_MOVE_SECONDS)
                .SetUpdate(true)
                .OnComplete([rect] {
                    // The lambda holds a copy of the pointer, not the loop variable, so the rect
                    // has to outlive its tween.
                    rect->anchoredPosition = {0, 0};
                });
        }
    }
}

void StateEnd::OnReplayClicked() {
    if (isReplaying)
        return;  // one restart per visit, however often the button is hit
    isReplaying = true;
    StartRoutine(C_Replay());
}

engine::Routine StateEnd::C_Replay() {
    isPrepareToShowInter = true;
    // The restart comes before the wait, so the board is already being reset while this screen is
    // still showing.
    if (GameManager* gm = GameManager::instance())
        gm->Restart();
    co_await engine::WaitForSecondsRealtime(REPLAY_DELAY);
    // Looked up after the wait rather than before, so no pointer is held across the suspension.
    if (StateManager* sm = StateManager::instance())
        sm->LoadNextState(ScreenName::GAME);
}

void StateEnd::OnRatingClicked() {
    RatingCotroller::Rate();
}

void StateEnd::OnLeaderBoardClicked() {
    GooglePlayerServiceMgr::ShowLeaderboardsUI();
}

void StateEnd::ShareFacebook() {
    Share(true);
}

void StateEnd::ShareTwitter() {
    Share(false);
}

void StateEnd::Share(bool isFacebook) {
    if (govShare == nullptr || shareOpen)
        return;
    // A sheet that did not come up returns false and leaves the buttons free for another try.
    shareOpen = govShare->LayoutAndCapture(isFacebook);
    shareAway = false;
    shareOpenSeconds = 0;
}

// Only leaving and then coming back ends a share. A return without a departure is ignored, and
// when focus and pause both report the same return, the second finds the share closed already.
void StateEnd::AwayFromGame(bool away) {
    if (!shareOpen)
        return;
    if (away)
        shareAway = true;
    else if (shareAway)
        shareOpen = false;  // back from the sheet
}

void StateEnd::OnApplicationFocus(bool focused) {
    // Focus is the opposite of being away, hence the negation; pause passes through as it is.
    AwayFromGame(!focused);
}

void StateEnd::OnApplicationPause(bool paused) {
    AwayFromGame(paused);
}

void StateEnd::Update() {
    // Once the player has gone to the sheet the timeout stops counting, however long they stay;
    // only their return matters then.
    if (!shareOpen || shareAway)
        return;
    shareOpenSeconds += engine::Time::unscaledDeltaTime();
    if (shareOpenSeconds >= SHARE_RETURN_SECONDS)
        shareOpen = false;
}

// Tells the engine when Update next has something to do. After 1 counted second the remaining 2
// are the deadline. The condition must match the one in Update, or the timeout could pass
// unnoticed.
int64_t StateEnd::WakeInMicros(const engine::TimeState&) const {
    if (!shareOpen || shareAway)
        return engine::NO_WAKE;
    return engine::DeadlineWakeMicros(SHARE_RETURN_SECONDS - shareOpenSeconds);
}

void StateEnd::OnExit(bool isAnim) {
    GameState::OnExit(isAnim);
    // A sheet still marked open would block sharing on the next visit. The away flag and the timer
    // need no reset here, as Share clears them.
    shareOpen = false;
}

// "a b" comes back from form encoding as "a+b" and leaves as "a%20b". A plus typed in the text is
// already %2B by then, so each '+' found here stands for a space.
std::string StateEnd::MailEscape(const std::string& text) {
    // Form encoding writes spaces as '+', which mail programs show as they are.
    std::string escaped = LinkOpener::FormEscape(text);
    std::string out;
    // Each space grows the text by two characters, so the extra 16 covers eight of them before the
    // string must reallocate.
    out.reserve(escaped.size() + 16);
    for (char c : escaped) {
        if (c == '+') {
            out += "%20";
        } else {
            out += c;
        }
    }
    return out;
}

std::string StateEnd::MailLink() const {
    // Five empty lines first, for the player to write in.
    const std::string body = "\n\n\n\n\nApp name: " + links.productName +
                             "\nVersion: " + links.version + "\nLanguage: " + links.systemLanguage +
                             "\nModel: " + links.deviceModel;
    // The address goes in as it is, so it must already be valid inside a link; only subject and
    // body are escaped.
    return "mailto:" + links.supportEmail + "?subject=" + MailEscape(MAIL_SUBJECT) +
           "&body=" + MailEscape(body);
}

void StateEnd::OnMailClick() {
    LinkOpener::Current().Open(MailLink());
}

void StateEnd::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    ExtensionMethods::SetColorWithOutAlpha(imgTransparentBg, skin.bgColor);
    if (imgBg)
        imgBg->color = skin.bgColor;
    // Pairs each widget with its skin colour so that one loop can do the null check. Plain
    // assignment replaces the alpha as well as the colour.
    const std::pair<engine::UIImage*, engine::Color> buttons[] = {
        {imgPlayBg, skin.ePlayBtn},
        {imgLeaderBg, skin.eLeaderBoard},
        {imgRateBg, skin.eRateUs},
        {imgMailBg, skin.eMail},
    };
    for (const auto& [image, color] : buttons) {
        if (image)
            image->color = color;
    }
    const std::pair<engine::UILabel*, engine::Color> labels[] = {
        {txtScore, skin.eScoreValue},
        {txtBest, skin.eBestValue},
        {txtGameOver, skin.eGameOverText},
        {txtScoreTitle, skin.eScoreText},
        {txtPlay, skin.eIcon},
    };
    for (const auto& [label, color] : labels) {
        if (label)
            label->color = color;
    }
    ExtensionMethods::SetColorWithOutAlpha(preview, skin.eScoreText);
    for (IconView* icon : imgIcons) {
        if (icon)
            icon->SetColor(skin.eIcon);
    }
    if (imgBestCrown)
        imgBestCrown->SetColor(skin.eBestValue);
    for (engine::UIImage* share : imgShareBgs) {
        if (share)
            share->color = skin.eShare;
    }
    for (IconView* gem : imgRewardGems) {
        if (gem != nullptr)
            gem->SetColor(skin.eScoreValue);
    }
    for (SmallSkinUIElement* card : {facebook, twitter}) {
        if (card != nullptr) {
            ExtensionMethods::SetColorWithOutAlpha(card->freeDiamondValue, skin.eScoreValue);
            ExtensionMethods::SetColorWithOutAlpha(card->txtNameOfSkin, skin.eIcon);
        }
    }
}

}  // namespace blendrix
