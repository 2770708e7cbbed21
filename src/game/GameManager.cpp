/*
 * Carries a run through its life: Awake and Start prepare services and lanes, and Start then
 * restores a stored run, opens a new one or enters the tutorial. SetState stores a state and runs
 * its entry action, while ResetGame sets the state directly, so that the next SetState takes
 * effect. Update and FixedUpdate drive the clocks and Time mode's sinking, and WakeInMicros tells
 * the engine when they next have work. The values live in run and the pictures in blocks, so code
 * that changes one has to keep the other in step.
 */
#include <nlohmann/json.hpp>

#include "game/GameManager.h"
#include "game/ScreenHost.h"

#include <cassert>
#include <string>

#include "ads/AdBreakPolicy.h"
#include "ads/AdsManager.h"
#include "data/GameData.h"
#include "data/SaveGameManager.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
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

void GameManager::Wire(GameParts wired) {
    if (const char* missing = wired.Missing()) {
        engine::Log::Error(std::string("The game controller was wired without its ") + missing);
        assert(false && "the scene builder hands the game controller every part");
    }
    parts = std::move(wired);
}

GameManager::GameManager()
    : adBreaks(std::make_unique<AdBreakPolicy>()),
      currentGameData(std::make_unique<nlohmann::ordered_json>(nlohmann::ordered_json::object())) {}
// Defined here rather than in the header, where AdBreakPolicy and the JSON type are only forward
// declared; unique_ptr needs the full types to delete them.
GameManager::~GameManager() = default;

// The middle of a column, with x = 0 at the middle of the total width. With a total of five widths
// w, column 0 lies at 0 - 2.5w + 0.5w = -2w and column 2 at 0.
float GameManager::GetBlockX(int col) {
    return col * Constant::ROW_WIDTH - Constant::TOTAL_ROW_WIDTH / 2 + Constant::ROW_WIDTH / 2;
}

void GameManager::Awake() {
    engine::Engine::Get().time.targetFrameRate = 60;
    // The policy gets a function instead of three numbers, so each call reads the remote values of
    // that moment; UpdatePara runs only later, in Start.
    adBreaks->UseTimes([] {
        return AdBreakTimes{FirebaseRemoteConfigMgr::adBreakCooldownTime(),
                            FirebaseRemoteConfigMgr::afkDuration(),
                            FirebaseRemoteConfigMgr::activeFromAFKDuration()};
    });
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
        engine::GameObject* lane = pool->Spawn(parts.verticalLinePrefab);
        if (lane == nullptr)
            break;
        lane->transform().SetPosition({GetBlockX(col), -0.286f, 0});
        verticalLines[col] = lane->GetComponent<VerticalLine>();
        if (verticalLines[col])
            verticalLines[col]->UpdateTheme();
    }
    // Has to come before the branches below: it stops all routines and puts the state to None, so
    // a restore, reminder or state set earlier would be lost.
    ResetGame();
    BoosterAnimHelper::Hide(false);
    if (GameData::isFinishTutorial()) {
        parts.goodJobText->gameObject().SetActive(false);
        parts.underGoodJobText->gameObject().SetActive(false);
        const bool hasRun = LoadStoredRun();
        gamemode = GameData::GetMode() != 0 ? Gamemode::Time : Gamemode::Classic;
        if (hasRun) {
            gameState = State::None;
            StartRestore();
            waitToBeatHighScore = Score() < GameData::GetHighScore();
            StartRoutine(C_Reminder());
            return;
        }
        isStarted = true;
        SetState(State::TouchToPlay);
        GameEventLog::LogNewGame(SkinManager::CurrentSkinID(), gamemode == Gamemode::Time);
        gameDuration = 0;
        UpdatePreviewBlock();
    } else {
        parts.screens->HideTapToPlay();
        SetState(State::TutorialStep00);
    }
    parts.notBlock->Hide();
    if (previewBlock)
        parts.notBlock->SetNumber(CurrentNum());
    if (gamemode == Gamemode::Classic)
        GameData::InfUpdate();
    // False on a tie: a score of 0 against a record of 0 has nothing to beat, while 0 against 500
    // waits.
    waitToBeatHighScore = Score() < GameData::GetHighScore();
    StartRoutine(C_Reminder());
}

// Waits in real time, so a time scale of 0 does not hold it back; ResetGame stops it while it is
// still waiting.
engine::Routine GameManager::C_Reminder() {
    co_await engine::WaitForSecondsRealtime(5);
    NotificationManager::PlanedNoti();
}

void GameManager::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    adBreaks->Update(dt, GameData::isFinishTutorial());
    if (gameState == State::End)
        return;
    gameDuration += dt;
    if (gameState == State::Playing && isShooted) {
        parts.spawnDiamondTimer->_Update();
    }
}

// An empty board does not sink, and neither does one being lifted: MoveBlocksDown kills the
// holder's tweens, which would cut the lift short.
void GameManager::FixedUpdate() {
    if (gameState == State::Playing && gamemode == Gamemode::Time && !isMovingUp &&
        IsBlockOnBoard()) {
        MoveBlocksDown();
    }
}

// Repeats the conditions of Update and FixedUpdate, so a change there belongs here too, or the
// engine may sleep through work that is due. 0 asks for no pause at all; NO_WAKE means that
// nothing here needs a wake by time. The run clock and the ad policy ask for none.
int64_t GameManager::WakeInMicros(const engine::TimeState& time) const {
    if (gameState != State::Playing)
        return engine::NO_WAKE;
    // Time mode: the blocks sink step by step.
    if (gamemode == Gamemode::Time && !isMovingUp && IsBlockOnBoard())
        return 0;
    if (!isShooted)
        return engine::NO_WAKE;
    // Ready to spawn, it draws a place every frame; with no block to take the gem, or
    // one already on the board, only a change of the board helps.
    if (parts.spawnDiamondTimer->State() == TimerState::ReadyToSpawn &&
        (run.HasDiamondOnBoard() || !IsBlockOnBoard()))
        return engine::NO_WAKE;
    return parts.spawnDiamondTimer->NextStepMicros(time);
}

// Empties the run and its pictures but keeps the mode. It ends in State::None without an entry
// action, so the caller has to set a state or start a restore.
void GameManager::ResetGame() {
    parts.spawnDiamondTimer->Reset();
    adBreaks->ResetLongRest();
    ResetAdBreakTime();
    // Before the prices below are shown; its two draws are the run's first.
    run.Reset(engine::Engine::Get().random);
    canShowAdbreak = false;
    parts.buttonHammer->UpdatePrice();
    parts.buttonSpanner->UpdatePrice();
    restoredLost = false;
    // Before the pictures go: a merge, restore or end animation still waiting would otherwise wake
    // up in the new run and work on cells that were emptied.
    StopAllRoutines();
    gameState = State::None;
    parts.screens->CheckVisibleHighScore();
    parts.bestScoreText->text = std::to_string(GameData::GetHighScore());

    for (int col = 0; col < Constant::MAX_COLLUMN; ++col) {
        for (int row = 0; row < Constant::MAX_ROW; ++row) {
            if (Block* cell = blocks[col][row]) {
                cell->transform().SetParent(nullptr);
                DespawnBlock(cell);
                SetCell({col, row}, nullptr);
            }
        }
    }
    for (Block** slot : {&previewBlock, &previewBlock01}) {
        if (*slot == nullptr)
            continue;
        Block* b = *slot;
        b->transform().SetParent(nullptr);
        b->OnReplay();
        // The lambda holds b, not the slot: the field is null at once and may carry a new preview
        // before the 0.1 seconds are over.
        engine::DOScale(b->transform(), 1.0f, 0.1f).OnComplete([this, b] { DespawnBlock(b); });
        *slot = nullptr;
    }
    if (shootingBlock) {
        shootingBlock->transform().SetParent(nullptr);
        DespawnBlock(shootingBlock);
        shootingBlock = nullptr;
    }
    currentDisplayScore = 0;
    UpdateScoreText(false, false);
    parts.screens->HideCrownScore();
    flagShootAndNoMerge = -1;
    engine::Vec3 p = parts.blockHolder->position();
    p.y = Constant::BLOCKS_HOLDER_START_Y;
    parts.blockHolder->SetPosition(p);
    gameDuration = 0;
    flagMergeDiamond = false;
    isShooted = false;
}

// Starts the same mode afresh and drops the stored run. Because ResetGame leaves None, SetState
// shows the tap prompt even when the state was already TouchToPlay.
void GameManager::Restart() {
    parts.screens->OnReplay();
    ResetGame();
    ClearGameData();
    engine::Vec3 p = parts.blockHolder->position();
    p.y = Constant::BLOCKS_HOLDER_START_Y;
    parts.blockHolder->SetPosition(p);
    waitToBeatHighScore = Score() < GameData::GetHighScore();
    parts.alertSignController->UpdateState(CheckAlert());
    SetState(State::TouchToPlay);
    GameEventLog::LogNewGame(SkinManager::CurrentSkinID(), gamemode == Gamemode::Time);
    gameDuration = 0;
    UpdatePreviewBlock();
    parts.notBlock->Hide();
    if (previewBlock)
        parts.notBlock->SetNumber(CurrentNum());
}

// Entry actions run once per change, since setting the present state again does nothing. The new
// state is stored first, so an action may move on from it: entering Playing with restoredLost set
// goes through Die and is left at End.
void GameManager::SetState(State state) {
    if (state == gameState)
        return;
    gameState = state;
    switch (state) {
        case State::TouchToPlay:
            parts.screens->ShowTapToPlay();
            break;
        case State::Playing:
            if (previewBlock)
                parts.notBlock->SetNumber(CurrentNum());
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

// The old run is closed while gamemode still names its mode. With the mode set first, leaving Time
// for Classic could post a Time score to the leaderboard.
void GameManager::SetMode(Gamemode mode) {
    ChangeLeaderBoardOnEnd();
    UpdateGameData(false);
    gamemode = mode;
    GameData::SetMode(mode != Gamemode::Classic ? 1 : 0);
}

// The run is loaded first, since the answer picks the branch. StartRestore has to follow
// ResetGame, which would stop its routine.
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
    if (!GameData::isFinishTutorial() || Score() <= 0)
        return;
    ChangeLeaderBoardOnEnd();
    parts.bestScoreText->text = std::to_string(GameData::GetHighScore());
    if (Score() >= GameData::GetHighScore()) {
        parts.screens->OnPause();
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

// A lowered sessionFlag lets one return pass without counting a session or showing an ad, then is
// raised again. The ad policy hears of each resume, those included.
void GameManager::OnResumed() {
    adBreaks->OnResume();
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
    parts.screens->ShowLoading(LOADING_SPONSOR_TEXT);
    StartRoutine(DelayShowInters());
}

engine::Routine GameManager::DelayShowInters() {
    co_await engine::WaitForSecondsRealtime(0.05f);
    co_await engine::WaitForSecondsRealtime(0.7f);
    parts.screens->InstantHideLoading();
    // The ad covers the board: a Time run must not sink behind it. Its end runs it again.
    if (parts.screens->CurrentStateName() == ScreenName::GAME)
        engine::Time::SetTimeScale(0);
    if (AdsManager* ads = AdsManager::instance()) {
        // The callback looks the manager up again instead of capturing this, because the ad can
        // outlast it. Its flag is ignored: the time scale of 0 has to be lifted whether or not an
        // ad was shown.
        ads->ShowInterstitial(
            [](bool) {
                if (GameManager* gm = GameManager::instance())
                    gm->AfterShowSplashAd();
            },
            "splashAd");
    }
}

void GameManager::AfterShowSplashAd() {
    ResetAdBreakTime();
    if (parts.screens->CurrentStateName() == ScreenName::GAME)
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
    parts.topLimit->gameObject().SetActive(true);
    parts.topLimit->color = skin.topLimit;
    const float dashAlpha =
        ColorContrast::ReadableAlpha(skin.verticalLineColor, skin.bgColor, END_LINE_ALPHA);
    for (engine::SpriteRenderer* dash : parts.endLine)
        dash->color = skin.verticalLineColor.WithAlpha(dashAlpha);
    if (previewBlock)
        parts.notBlock->SetNumber(CurrentNum());
}

bool GameManager::LoadStoredRun() {
    const std::string stored = GameData::GetGameData();
    *currentGameData = JsonReader::ParseOrdered(stored, "The stored run");
    if (stored.empty())
        return false;
    // Valid JSON is not enough: [1,2] parses but is an array, so an empty object takes its place
    // and the caller starts a new run.
    if (!currentGameData->is_object()) {
        // A damaged document counts as no stored run.
        engine::Log::Warning("The stored run is not a JSON object; a new run starts");
        *currentGameData = nlohmann::ordered_json::object();
        return false;
    }
    return true;
}

void GameManager::PrepareToShowAdBreak() {
    adBreaks->PrepareAtChainEnd(canShowAdbreak, InterstitialReady());
}

bool GameManager::InterstitialReady() {
    const AdsManager* ads = AdsManager::instance();
    return ads != nullptr && ads->IsInterstitialAvailabie();
}

void GameManager::ResetPrepareToShow() {
    adBreaks->DropPrepared();
    isPrepareToShowCompliment = false;
}

void GameManager::ResetAdBreakTime() {
    ResetPrepareToShow();
    adBreaks->Reset();
}

// Changes the picture only; the run's board is changed by its own calls. The old picture is
// neither despawned nor detached, so the caller has to deal with it first. A cell outside the
// board is ignored.
void GameManager::SetCell(Coord c, Block* block) {
    if (InBounds(c.col, c.row))
        blocks[c.col][c.row] = block;
}

// The run decides first: when PlaceSettled refuses, null comes back and no picture is touched.
Block* GameManager::PlaceBlock(int col, int row, int value) {
    if (!run.PlaceSettled(col, row, value))
        return nullptr;
    if (Block* old = blocks[col][row])
        DespawnBlock(old);
    Block* b = SpawnBlock();
    if (b == nullptr)
        return nullptr;
    b->SetNumber(value);
    b->transform().SetParent(parts.blockHolder, false);
    // Local to the holder, so the block fits its row however far the holder has sunk.
    b->transform().localPosition = GetBlockPos(col, row);
    SetCell({col, row}, b);
    return b;
}

void GameManager::SetCurrentValue(int value) {
    run.SetCurrent(value);
    if (previewBlock)
        previewBlock->SetNumber(value);
}

void GameManager::SetNextValue(int value) {
    run.SetQueue(value, run.Queue().NextNum());
    if (previewBlock01)
        previewBlock01->SetNumber(value);
}

Block* GameManager::SpawnBlock() {
    auto* pool = GPoolManager::instance();
    engine::GameObject* go = pool ? pool->Spawn(parts.blockPrefab) : nullptr;
    return go ? go->GetComponent<Block>() : nullptr;
}

// Only returns the object to the pool; cells and fields that point to it keep doing so until the
// caller nulls them.
void GameManager::DespawnBlock(Block* block) {
    if (block == nullptr)
        return;
    if (auto* pool = GPoolManager::instance())
        pool->Despawn(&block->gameObject());
}

}  // namespace blendrix
