// The guided first run: a hand shows the column, fixed values make two merges in five shots.
#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/tween/Tweens.h"
#include "framework/ExtensionMethods.h"
#include "framework/ScreenName.h"
#include "framework/SoundName.h"
#include "game/GPoolManager.h"
#include "game/GameManager.h"
#include "game/ScreenHost.h"
#include "game/TutorialAnim.h"
#include "presentation/BoosterAnimHelper.h"
#include "presentation/SkinManager.h"
#include "services/AudioSystem.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/GameEventLog.h"

namespace blendrix {

namespace {
// The hand's place for each guided column, in the holder's space: at row 9's height.
engine::Vec2 HandPos(int col) {
    return {GameManager::GetBlockX(col), -9 * Constant::ROW_HEIGHT};
}
}  // namespace

// Prepares the closing praise and the hand. If the pool or the hand is not there, tutorialAnim
// stays null and the steps run without a hand.
void GameManager::SetUpTutorial() {
    for (engine::SpriteRenderer* star : parts.stars)
        ExtensionMethods::SetAlpha(star, 0);
    for (engine::WorldText* text : {parts.goodJobText, parts.underGoodJobText}) {
        // Active but scaled to nothing, so TutorialStep05 only has to grow the texts.
        text->gameObject().SetActive(true);
        text->transform().localScale = {0, 0, 1};
    }
    auto* pool = GPoolManager::instance();
    engine::GameObject* hand = pool ? pool->Spawn(parts.tutorialPrefab) : nullptr;
    tutorialAnim = hand ? hand->GetComponent<TutorialAnim>() : nullptr;
    if (tutorialAnim) {
        // HandPos gives places in the holder's space, so the hand must be its child before it is
        // shown.
        hand->transform().SetParent(parts.blockHolder, false);
        tutorialAnim->Init();
    }
}

void GameManager::ShowTutorialHand(int col) {
    if (tutorialAnim)
        tutorialAnim->Show(HandPos(col));
}

void GameManager::HideTutorialHand() {
    if (tutorialAnim)
        tutorialAnim->Hide();
}

void GameManager::EnterTutorialStep(State step) {
    switch (step) {
        case State::TutorialStep00:
            SetUpTutorial();
            ShowTutorialHand(1);
            // Set before UpdatePreviewBlock, so the first two blocks both carry 4.
            run.SetQueue(4, 4);
            UpdatePreviewBlock();
            break;
        case State::TutorialStep01:
            ShowTutorialHand(1);
            break;
        case State::TutorialStep02:
        case State::TutorialStep03:
        case State::TutorialStep04:
            ShowTutorialHand(2);
            break;
        case State::TutorialStep05: {
            isStarted = true;
            // Blocks aiming and shooting during the praise, until FinishTutorialHandOver clears
            // it.
            isDoingAnimShoot = true;
            for (engine::SpriteRenderer* star : parts.stars) {
                engine::DOFade(*star, 1, 1);
                engine::DOFade(*star, 0, 0.1f).SetDelay(1.5f);
            }
            AudioSystem::playEffect(SoundName::NOTIFICATION_SOUND_12);
            // Start times of the growth and of the settling for each text. The first grows from 0
            // to 0.2 and settles from 0.3; the second follows half a second later, at 0.5 and 0.8.
            const float delays[2][2] = {{0.0f, 0.3f}, {0.5f, 0.8f}};
            engine::WorldText* texts[2] = {parts.goodJobText, parts.underGoodJobText};
            for (int i = 0; i < 2; ++i) {
                engine::DOScale(texts[i]->transform(), 1.2f, 0.2f).SetDelay(delays[i][0]);
                engine::DOScale(texts[i]->transform(), 1.0f, 0.07f).SetDelay(delays[i][1]);
                engine::Tween& fade = engine::DOFade(*texts[i], 0, 1).SetDelay(1.5f);
                // Both fades end at 2.5, after a delay of 1.5 and a length of 1. Only the second
                // carries the callback, so the hand-over runs once.
                if (i == 1)
                    fade.OnComplete([this] { FinishTutorialHandOver(); });
            }
            break;
        }
        default:
            break;
    }
}

// Marks the tutorial as done, which makes later hand-overs advance the queue, and picks the mode
// for the first real run. A remote value of 0 gives Classic, saved as 0; any other value gives
// Time, saved as 1 and reported as "challenge".
void GameManager::FinishTutorial() {
    GameData::SetFinishTutorial();
    const Gamemode mode =
        FirebaseRemoteConfigMgr::defaultMode() != 0 ? Gamemode::Time : Gamemode::Classic;
    gamemode = mode;
    GameEventLog::SetUserProperty("defaultMode", mode == Gamemode::Time ? "challenge" : "classic");
    GameData::SetMode(mode == Gamemode::Time ? 1 : 0);
    SetState(State::TutorialStep05);
}

// Runs when the praise has faded: play begins under the mode chosen in FinishTutorial, and the
// shot lock is released.
void GameManager::FinishTutorialHandOver() {
    parts.screens->LoadNextState(ScreenName::RULES);
    SetState(State::Playing);
    GameEventLog::LogNewGame(SkinManager::CurrentSkinID(), gamemode == Gamemode::Time);
    gameDuration = 0;
    parts.screens->DisableTouch();
    isDoingAnimShoot = false;
    parts.screens->FinishTutorial();
    BoosterAnimHelper::OnFinishTutorial();
    if (tutorialAnim) {
        if (auto* pool = GPoolManager::instance())
            pool->Despawn(&tutorialAnim->gameObject());
        // The pool may hand this object out again, so the pointer is dropped; ShowTutorialHand and
        // HideTutorialHand then do nothing.
        tutorialAnim = nullptr;
    }
}

}  // namespace blendrix
