#include <nlohmann/json.hpp>

#include "game/GameManager.h"
#include "game/ScreenHost.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/LongRestHandler.h"
#include "data/GameData.h"
#include "data/SaveGameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/graphics/WorldText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UILabel.h"
#include "framework/ColorContrast.h"
#include "framework/JsonReader.h"
#include "framework/ScreenName.h"
#include "game/AlertSignController.h"
#include "game/Block.h"
#include "game/GPoolManager.h"
#include "game/NotBlock.h"
#include "game/ShootManager.h"
#include "game/SpawnDiamondTimer.h"
#include "game/VerticalLine.h"
#include "presentation/BoosterAnimHelper.h"
#include "presentation/ButtonHammer.h"
#include "presentation/ButtonSpanner.h"
#include "presentation/SkinManager.h"
#include "services/AudioSystem.h"
#include "services/FirebaseRemoteConfigMgr.h"
#include "services/GameEventLog.h"
#include "services/NotificationManager.h"

namespace blendrix {

namespace {
// The end line's dashes are a faint mark: this opacity, or more where a skin needs it.
constexpr float END_LINE_ALPHA = 0.18f;
}  // namespace

GameManager::GameManager()
    : longRestHandler(std::make_unique<LongRestHandler>()),
      currentGameData(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) {}
GameManager::~GameManager() = default;

float GameManager::GetBlockX(int col) {
    return col * Constant::ROW_WIDTH - Constant::TOTAL_ROW_WIDTH / 2 + Constant::ROW_WIDTH / 2;
}

void GameManager::Awake() {
    engine::Engine::Get().time.targetFrameRate = 60;
}

void GameManager::Start() {
    // Here, not in Awake: Awake runs while the scene is being built, before it is the
    // active one, and the ads manager would be made in the scene that is going away.
    if (auto* ads = AdsManager::instance())
        ads->RegisterSaveData();
    if (auto* save = SaveGameManager::instance())
        save->Load(true, true);
    FirebaseRemoteConfigMgr::UpdatePara();
    AudioSystem::Init();
    auto* pool = GPoolManager::instance();
    for (int col = 0; col < Constant::MAX_COLLUMN && pool != nullptr; ++col) {
        engine::GameObject* lane = pool->Spawn(verticalLinePrefab);
        if (lane == nullptr)
            break;
        lane->transform().SetPosition({GetBlockX(col), -0.286f, 0});
        verticalLines[col] = lane->GetComponent<VerticalLine>();
        if (verticalLines[col])
            verticalLines[col]->UpdateTheme();
    }
    ResetGame();
    BoosterAnimHelper::Hide(false);
    if (GameData::isFinishTutorial()) {
        if (goodJobText)
            goodJobText->gameObject().SetActive(false);
        if (underGoodJobText)
            underGoodJobText->gameObject().SetActive(false);
        const bool hasRun = LoadStoredRun();
        gamemode = GameData::GetMode() != 0 ? Gamemode::Time : Gamemode::Classic;
        if (hasRun) {
            gameState = State::None;
            StartRestore();
            waitToBeatHighScore = score < GameData::GetHighScore();
            StartRoutine(C_Reminder());
            return;
        }
        isStarted = true;
        SetState(State::TouchToPlay);
        GameEventLog::LogNewGame(SkinManager::CurrentSkinID(), gamemode == Gamemode::Time);
        gameDuration = 0;
        UpdatePreviewBlock();
    } else {
        if (screens)
            screens->HideTapToPlay();
        SetState(State::TutorialStep00);
    }
    if (notBlock) {
        notBlock->Hide();
        if (previewBlock)
            notBlock->SetNumber(previewBlock->num);
    }
    if (gamemode == Gamemode::Classic)
        GameData::InfUpdate();
    waitToBeatHighScore = score < GameData::GetHighScore();
    StartRoutine(C_Reminder());
}

engine::Routine GameManager::C_Reminder() {
    co_await engine::WaitForSecondsRealtime(5);
    NotificationManager::PlanedNoti();
}

void GameManager::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    longRestHandler->afkDuration = FirebaseRemoteConfigMgr::afkDuration();
    longRestHandler->activeFromAFKDuration = FirebaseRemoteConfigMgr::activeFromAFKDuration();
    longRestHandler->Update(dt);
    if (gameState == State::End)
        return;
    gameDuration += dt;
    if (gameState == State::Playing && isShooted && spawnDiamondTimer) {
        spawnDiamondTimer->_Update();
    }
}

void GameManager::FixedUpdate() {
    if (gameState == State::Playing && gamemode == Gamemode::Time && !isMovingUp &&
        IsBlockOnBoard()) {
        MoveBlocksDown();
    }
}

int64_t GameManager::WakeInMicros(const engine::TimeState& time) const {
    if (gameState != State::Playing)
        return engine::NO_WAKE;
    // Time mode: the blocks sink step by step.
    if (gamemode == Gamemode::Time && !isMovingUp && IsBlockOnBoard())
        return 0;
    if (!isShooted || spawnDiamondTimer == nullptr)
        return engine::NO_WAKE;
    // Ready to spawn, it draws a place every frame; with no block to take the gem, or
    // one already on the board, only a change of the board helps.
    if (spawnDiamondTimer->State() == TimerState::ReadyToSpawn &&
        (hasDiamondOnboard || !IsBlockOnBoard()))
        return engine::NO_WAKE;
    return spawnDiamondTimer->NextStepMicros(time);
}

void GameManager::ResetGame() {
    if (spawnDiamondTimer)
        spawnDiamondTimer->Reset();
    longRestHandler->Reset();
    if (screens)
        screens->ResetAdBreakTime();
    canRevive = true;
    canShowAdbreak = false;
    hammerCount = spannerCount = rainbowCount = 0;
    if (buttonHammer)
        buttonHammer->UpdatePrice(0);
    if (buttonSpanner)
        buttonSpanner->UpdatePrice(0);
    hasDiamondOnboard = false;
    restoredLost = false;
    StopAllRoutines();
    gameState = State::None;
    if (screens)
        screens->CheckVisibleHighScore();
    if (bestScoreText)
        bestScoreText->text = std::to_string(GameData::GetHighScore());

    for (auto& column : blocks) {
        for (Block*& cell : column) {
            if (cell != nullptr) {
                cell->transform().SetParent(nullptr);
                DespawnBlock(cell);
                cell = nullptr;
            }
        }
    }
    for (Block** slot : {&previewBlock, &previewBlock01}) {
        if (*slot == nullptr)
            continue;
        Block* b = *slot;
        b->transform().SetParent(nullptr);
        b->OnReplay();
        engine::DOScale(b->transform(), 1.0f, 0.1f).OnComplete([this, b] { DespawnBlock(b); });
        *slot = nullptr;
    }
    if (shootingBlock) {
        shootingBlock->transform().SetParent(nullptr);
        DespawnBlock(shootingBlock);
        shootingBlock = nullptr;
    }
    blocksNeedCheck.clear();
    blocksNeedCheckNext.clear();
    blocksToMerge.clear();
    if (auto* shooter = ShootManager::instance())
        shooter->OnReset();
    score = currentDisplayScore = 0;
    UpdateScoreText(false, false);
    if (screens)
        screens->HideCrownScore();
    sameTimeMerges = 0;
    flagShootAndNoMerge = -1;
    if (blockHolder) {
        engine::Vec3 p = blockHolder->position();
        p.y = Constant::BLOCKS_HOLDER_START_Y;
        blockHolder->SetPosition(p);
    }
    gameDuration = 0;
    flagMergeDiamond = false;
    isShooted = false;
}

void GameManager::Restart() {
    if (screens)
        screens->OnReplay();
    ResetGame();
    ClearGameData();
    if (blockHolder) {
        engine::Vec3 p = blockHolder->position();
        p.y = Constant::BLOCKS_HOLDER_START_Y;
        blockHolder->SetPosition(p);
    }
    waitToBeatHighScore = score < GameData::GetHighScore();
    if (alertSignController)
        alertSignController->UpdateState(CheckAlert());
    SetState(State::TouchToPlay);
    GameEventLog::LogNewGame(SkinManager::CurrentSkinID(), gamemode == Gamemode::Time);
    gameDuration = 0;
    UpdatePreviewBlock();
    if (notBlock) {
        notBlock->Hide();
        if (previewBlock)
            notBlock->SetNumber(previewBlock->num);
    }
}

void GameManager::SetState(State state) {
    if (state == gameState)
        return;
    gameState = state;
    switch (state) {
        case State::TouchToPlay:
            if (screens)
                screens->ShowTapToPlay();
            break;
        case State::Playing:
            if (notBlock && previewBlock)
                notBlock->SetNumber(previewBlock->num);
            if (restoredLost)
                EndLostRestoredRun();
            break;
        case State::PrepareToEnd:
            OnpanelExit(false);
            StartRoutine(PrepareToEndAnim());
            break;
        case State::UseBoosterSwap02:
            SwapBlock();
            break;
        case State::TutorialStep00:
        case State::TutorialStep01:
        case State::TutorialStep02:
        case State::TutorialStep03:
        case State::TutorialStep04:
        case State::TutorialStep05:
            EnterTutorialStep(state);
            break;
        default:
            break;
    }
}

void GameManager::SetMode(Gamemode mode) {
    ChangeLeaderBoardOnEnd();
    UpdateGameData(false);
    gamemode = mode;
    GameData::SetMode(mode != Gamemode::Classic ? 1 : 0);
}

void GameManager::SwitchMode() {
    const bool hasRun = LoadStoredRun();
    SetState(State::TouchToPlay);
    if (!hasRun) {
        Restart();
    } else {
        ResetGame();
        StartRestore();
    }
}

void GameManager::OnPause() {
    if (!GameData::isFinishTutorial() || score <= 0)
        return;
    ChangeLeaderBoardOnEnd();
    if (bestScoreText)
        bestScoreText->text = std::to_string(GameData::GetHighScore());
    if (score >= GameData::GetHighScore()) {
        if (screens)
            screens->OnPause();
    }
}

void GameManager::OnApplicationPause(bool paused) {
    // The app may not come back: keep what the save records changed.
    if (auto* save = SaveGameManager::instance(); save != nullptr && paused)
        save->Save();
    if (!paused) {
        OnResumed();
        return;
    }
    if (!isStarted)
        return;
    OnPause();
    UpdateGameData(false);
    OnpanelExit(false);
}

void GameManager::OnResumed() {
    longRestHandler->OnResume();
    bool& sessionFlag = GameEventLog::sessionFlag();
    if (!sessionFlag) {
        sessionFlag = true;  // back from an ad, the share sheet or the leaderboard
        return;
    }
    GameData::IncreaseSession();
    if (isStarted)
        GameEventLog::LogCanShowSplashAd();
    AdsManager* ads = AdsManager::instance();
    if (!FirebaseRemoteConfigMgr::canShowSplashAd() || ads == nullptr ||
        !ads->IsInterstitialAvailabie())
        return;
    if (screens)
        screens->ShowLoading(LOADING_SPONSOR_TEXT);
    StartRoutine(DelayShowInters());
}

engine::Routine GameManager::DelayShowInters() {
    co_await engine::WaitForSecondsRealtime(0.05f);
    co_await engine::WaitForSecondsRealtime(0.7f);
    if (screens) {
        screens->InstantHideLoading();
        // The ad covers the board: a Time run must not sink behind it. Its end runs it again.
        if (screens->CurrentStateName() == ScreenName::GAME)
            engine::Time::SetTimeScale(0);
    }
    if (AdsManager* ads = AdsManager::instance()) {
        ads->ShowInterstitial(
            [](bool) {
                if (GameManager* gm = GameManager::instance())
                    gm->AfterShowSplashAd();
            },
            "splashAd");
    }
}

void GameManager::AfterShowSplashAd() {
    if (screens == nullptr)
        return;
    screens->ResetAdBreakTime();
    if (screens->CurrentStateName() == ScreenName::GAME)
        engine::Time::SetTimeScale(1);
}

void GameManager::UpdateTheme() {
    for (Block* preview : {previewBlock, previewBlock01}) {
        if (preview)
            preview->UpdateTheme();
    }
    for (auto& column : blocks) {
        for (Block* b : column) {
            if (b)
                b->UpdateTheme();
        }
    }
    for (VerticalLine* lane : verticalLines) {
        if (lane)
            lane->UpdateTheme();
    }
    const SkinProperty& skin = SkinManager::CurrentSkinProperty();
    if (topLimit) {
        topLimit->gameObject().SetActive(true);
        topLimit->color = skin.topLimit;
    }
    const float dashAlpha =
        ColorContrast::ReadableAlpha(skin.verticalLineColor, skin.bgColor, END_LINE_ALPHA);
    for (engine::SpriteRenderer* dash : endLine)
        dash->color = skin.verticalLineColor.WithAlpha(dashAlpha);
    if (previewBlock && notBlock)
        notBlock->SetNumber(previewBlock->num);
}

bool GameManager::LoadStoredRun() {
    const std::string stored = GameData::GetGameData();
    *currentGameData = JsonReader::ParseOrdered(stored, "The stored run");
    if (stored.empty())
        return false;
    if (!currentGameData->is_object()) {
        // A damaged document counts as no stored run.
        engine::Log::Warning("The stored run is not a JSON object; a new run starts");
        *currentGameData = nlohmann::ordered_json::object();
        return false;
    }
    return true;
}

void GameManager::PrepareToShowAdBreak() {
    if (canShowAdbreak && screens && screens->CanShowInter() && screens->CanShowAdBreak())
        isPrepareToShowAdBreak = true;
}

void GameManager::ResetPrepareToShow() {
    isPrepareToShowAdBreak = false;
    isPrepareToShowCompliment = false;
}

Block* GameManager::SpawnBlock() {
    auto* pool = GPoolManager::instance();
    engine::GameObject* go = pool ? pool->Spawn(blockPrefab) : nullptr;
    return go ? go->GetComponent<Block>() : nullptr;
}

void GameManager::DespawnBlock(Block* block) {
    if (block == nullptr)
        return;
    if (auto* pool = GPoolManager::instance())
        pool->Despawn(&block->gameObject());
}

}  // namespace blendrix
