/*
 * Runs the praise screen from entry to the return to play. OnEnter draws the reward and the praise
 * and picks the buttons: a lone claim, or a video button with a decline. Both answers end in
 * GiveReward, which credits the wallet and starts the delayed change to the game screen. The flags
 * rewarded and waitingForVideo guard that path, so clicks are ignored once a reward is given or
 * while a video is pending. OnEnter clears both for the next visit.
 */
#include "screens/compliment/Compliment.h"
#include "data/Wallet.h"

#include "ads/AdsManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UILabel.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "game/GameManager.h"
#include "presentation/SkinManager.h"
#include "screens/StateManager.h"
#include "services/AudioSystem.h"

namespace blendrix {

namespace {
bool RewardAvailable() {
    const AdsManager* ads = AdsManager::instance();
    return ads != nullptr && ads->IsRewardAvailable();
}

void SetActive(engine::GameObject* go, bool active) {
    if (go)
        go->SetActive(active);
}
}  // namespace

const std::array<std::string, Compliment::PRAISE_COUNT>& Compliment::ComplimentContents() {
    // Built on the first call and then kept. One entry more than PRAISE_COUNT will not compile;
    // one fewer leaves an empty praise at the end.
    static const std::array<std::string, PRAISE_COUNT> complimentContents = {
        "WOW, YOU ARE AWESOME!",
        "YOU'RE A SMART COOKIE!",
        "You did really fine job!",
        "Well done!",
        "Wonderful!",
        "Unbelievable!",
        "Intelligent!",
        "Congratulations!",
        "Amazing!",
        "You\u2019re doing great!",
        "Fantastic!",
        "We are really proud of you!",
    };
    return complimentContents;
}

int Compliment::DrawReward(engine::Random& random, std::pair<int, int> range) {
    // The default range {5, 10} gives 5 to 9, which is 15 to 27 when tripled.
    return random.Range(range.first, range.second);
}

int Compliment::NextPraise(engine::Random& random, int current) {
    // Wraps at the end: from 11 the next is (11 + 1) % 12 = 0.
    return current < 0 ? random.Range(0, PRAISE_COUNT) : (current + 1) % PRAISE_COUNT;
}

std::string Compliment::UpperCase(std::string text) {
    for (char& c : text) {
        // Only a to z are changed, so the curly apostrophe in one of the praises passes through
        // untouched.
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

void Compliment::OnEnter(bool isAnim) {
    rewarded = false;
    waitingForVideo = false;
    // Decides the layout once per visit. Update asks again but only enables or disables the video
    // button, so if the video becomes unavailable the decline still works.
    const bool video = RewardAvailable();
    SetActive(buttonClaim, !video);
    SetActive(buttonNothank, video);
    SetActive(buttonVideo, video);

    engine::Random& random = engine::Engine::Get().random;
    rewardAmount = DrawReward(random, minmax);
    if (txtReward)
        txtReward->text = "+" + std::to_string(rewardAmount);

    AudioSystem::playEffect(SoundName::MYSTERY);
    engine::Time::SetTimeScale(0);

    const auto& praises = ComplimentContents();
    currentComplimentIndex = NextPraise(random, currentComplimentIndex);
    if (txtCompliment)
        txtCompliment->text = UpperCase(praises[static_cast<size_t>(currentComplimentIndex)]);

    GameState::OnEnter(isAnim);
}

void Compliment::Update() {
    if (btnTriple)
        btnTriple->interactable = RewardAvailable();
}

void Compliment::OnKeyBack() {
    // When the claim button stands alone, the back key does nothing.
    if (buttonNothank != nullptr && buttonNothank->activeInHierarchy())
        OnOKClick();
}

void Compliment::OnOKClick() {
    if (rewarded || waitingForVideo)
        return;
    // Set only for the plain reward; the video path leaves it alone.
    isPrepareToShowInter = true;
    GiveReward(rewardAmount, true);
}

void Compliment::OnTripleClick() {
    if (rewarded || waitingForVideo)
        return;
    AdsManager* ads = AdsManager::instance();
    if (ads == nullptr)
        return;
    // Set before the request, because the callback drops any answer that arrives while this is
    // false, even one given before ShowRewardVideo returns.
    waitingForVideo = true;
    // The callback holds this, so the screen has to outlive the request.
    ads->ShowRewardVideo(
        [this](bool watched) {
            if (!waitingForVideo)
                return;  // a second answer for the same video
            waitingForVideo = false;
            // Closed early or failed: the screen stays and the plain reward is still there.
            if (watched)
                GiveReward(rewardAmount * 3, false);
        },
        TRIPLE_PLACEMENT);
}

// isLessThanNormal only picks the reason passed to the wallet. The amount comes ready from the
// caller: a drawn 7 arrives as 7 from the claim and as 21 from the video.
void Compliment::GiveReward(int amount, bool isLessThanNormal) {
    rewarded = true;
    if (GameManager* gm = GameManager::instance())
        gm->PrepareOnReturnToGame();
    Wallet::Credit(
        amount, isLessThanNormal ? DiamondReason::ComplimentClaim : DiamondReason::ComplimentVideo);
    StartRoutine(C_BackToGame());
}

engine::Routine Compliment::C_BackToGame() {
    // Real time again, since OnEnter stopped game time; the two waits add up to 1.51 seconds.
    co_await engine::WaitForSecondsRealtime(CLAIM_DELAY);
    co_await engine::WaitForSecondsRealtime(LEAVE_DELAY);
    if (StateManager* sm = StateManager::instance())
        sm->LoadNextState(ScreenName::GAME);
}

void Compliment::UpdateTheme() {
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    for (engine::UILabel* label : txts) {
        if (label)
            label->color = skin.rText;
    }
    ExtensionMethods::SetColorWithOutAlpha(imgDim, skin.bgColor);
    ExtensionMethods::SetColorWithOutAlpha(txtNoThanks, skin.rText);
    for (engine::UIImage* button : imgButtons) {
        if (button)
            button->color = skin.rButton;
    }
    if (imgRainbow)
        imgRainbow->gradientStops = skin.rainbowStops;
}

}  // namespace blendrix
