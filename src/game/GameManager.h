#pragma once

#include <deque>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoosterRules.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "game/Constant.h"
#include "game/Gamemode.h"
#include "game/State.h"
#include "presentation/BoosterTarget.h"

namespace engine {
class GameObject;
class Prefab;
class SpriteRenderer;
class Transform;
class UILabel;
class WorldText;
}  // namespace engine

namespace blendrix {

class AlertSignController;
class BoosterAnimHelper;
class ScreenHost;
class Block;
class ButtonHammer;
class ButtonSpanner;
class LongRestHandler;
class NotBlock;
class SpawnDiamondTimer;
class TutorialAnim;
class VerticalLine;

// The heart of the game: owns the board grid, the play state, the run's score,
// the two preview blocks, the block in flight and the merge queues. Its work is
// split over GameManager*.cpp by topic: life cycle, shooting, merging, board.
class GameManager : public MonoSingleton<GameManager>, public BoosterTarget {
public:
    GameManager();
    ~GameManager() override;

    // --- set by the scene builder ---
    ButtonHammer* buttonHammer = nullptr;
    ButtonSpanner* buttonSpanner = nullptr;
    SpawnDiamondTimer* spawnDiamondTimer = nullptr;
    NotBlock* notBlock = nullptr;
    const engine::Prefab* blockPrefab = nullptr;
    const engine::Prefab* verticalLinePrefab = nullptr;
    const engine::Prefab* mergeEffectPrefab = nullptr;
    const engine::Prefab* hammerEffectPrefab = nullptr;
    BoosterAnimHelper* boosterAnimHelper = nullptr;
    const engine::Prefab* exploseConfeti = nullptr;
    const engine::Prefab* tutorialPrefab = nullptr;
    std::vector<engine::SpriteRenderer*> stars;
    engine::SpriteRenderer* topLimit = nullptr;
    // The dashes of the end line, drawn as faint as the skin lets them read.
    std::vector<engine::SpriteRenderer*> endLine;
    engine::Transform* blockHolder = nullptr;
    Gamemode gamemode = Gamemode::Classic;
    float gameDuration = 0;
    engine::UILabel* scoreText = nullptr;
    engine::UILabel* bestScoreText = nullptr;
    engine::WorldText* goodJobText = nullptr;
    engine::WorldText* underGoodJobText = nullptr;
    AlertSignController* alertSignController = nullptr;
    // The screens and the bar, as far as the controller needs them.
    std::unique_ptr<ScreenHost> screens;

    // --- run state ---
    Block* blocks[Constant::MAX_COLLUMN][Constant::MAX_ROW] = {};
    VerticalLine* verticalLines[Constant::MAX_COLLUMN] = {};
    std::unique_ptr<LongRestHandler> longRestHandler;
    State gameState = State::None;
    int score = 0;
    int currentDisplayScore = 0;
    bool waitToBeatHighScore = false;
    // The run document last built or loaded; never null.
    std::unique_ptr<nlohmann::ordered_json> currentGameData;
    Block* previewBlock = nullptr;
    Block* previewBlock01 = nullptr;
    Block* shootingBlock = nullptr;
    std::deque<Block*> blocksNeedCheck;
    std::deque<Block*> blocksNeedCheckNext;
    std::vector<Block*> blocksToMerge;
    int sameTimeMerges = 0;
    int flagShootAndNoMerge = -1;
    int currentPointerOn = -1;
    engine::Vec2 touchPosition{};  // screen pixels, of the last board touch event
    bool touchHeld = false;
    bool isDoingAnimShoot = false;
    bool isUpdatingPreviewBlock = false;
    bool isMovingUp = false;
    bool isStarted = false;
    bool isShooted = false;
    bool canRevive = true;
    bool canShowAdbreak = false;
    bool isPrepareToShowAdBreak = false;
    bool isPrepareToShowCompliment = false;
    bool hasDiamondOnboard = false;
    bool flagMergeDiamond = false;
    int hammerCount = 0;
    int spannerCount = 0;
    int rainbowCount = 0;
    Block* swapBlock01 = nullptr;
    Block* swapBlock02 = nullptr;
    TutorialAnim* tutorialAnim = nullptr;
    // A restored run that was already lost when stored: ended once play starts.
    bool restoredLost = false;

    State GameState() const { return gameState; }
    void SetGameStateRaw(State s) { gameState = s; }
    Block* PreviewBlock() const { return previewBlock; }
    Block* PreviewBlock01() const { return previewBlock01; }
    bool IsDoingAnimShoot() const { return isDoingAnimShoot; }
    bool IsStarted() const { return isStarted; }
    int RainbowCount() const { return rainbowCount; }
    int Score() const { return score; }

    // --- life cycle (GameManager.cpp) ---
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    int64_t WakeInMicros(const engine::TimeState& time) const override;
    void OnApplicationPause(bool paused) override;
    void SetState(State state);
    void ResetGame();
    void Restart();
    void SetMode(Gamemode mode);
    void SwitchMode();
    void OnPause();
    void UpdateTheme();
    void ClearGameData();
    void PrepareOnReturnToGame() {}
    void ResetPrepareToShow();
    // An ad break is due at the end of this merge chain when a restored run has an
    // interstitial ready, the ad clock is past the cooldown and the player is not resting.
    void PrepareToShowAdBreak();
    // The resume interstitial's end, shown or not: the ad clock restarts.
    void AfterShowSplashAd();
    static constexpr char LOADING_SPONSOR_TEXT[] = "LOADING SPONSOR MESSAGE...";

    // --- shooting (GameManagerShoot.cpp) ---
    // The board's one touch road: the touch panel hands each event over with its screen
    // position; aiming, shooting, booster picks and dragging all read that touch.
    void OnPointerDown(engine::Vec2 screenPosition);
    void OnPointerDrag(engine::Vec2 screenPosition);
    void OnPointerUp(engine::Vec2 screenPosition);
    // The touch taken away without a release (a key finger leaving the board): the aim
    // goes and nothing is shot.
    void OnPointerCancel();
    // The board as plain values, for the rules; `withHeights` also reads where each block stands.
    Board BoardNow(bool withHeights = false) const;
    engine::Vec2 TouchPosition() const { return touchPosition; }
    bool TouchHeld() const { return touchHeld; }
    void OnpanelExit(bool isShoot = false);
    int GetColByTouchPos() const;
    int GetHighestRowToShoot(int col) const;
    bool CheckShoot(int col, int targetRow) const;
    void Shoot(int col, int targetRow);
    void UpdatePreviewBlock();
    void UpdatePreviewBlock01();

    // --- merging and score (GameManagerMerge.cpp) ---
    void Merge();
    void CheckConditionAndEnqueueBlock(Block* block);
    std::vector<Coord> SameNumOfBlock(Block* block) const;
    bool CheckSameNumberAndMerge(Block* block);
    bool IsNeedToShift() const;
    void UpdateScoreText(bool isRestore = false, bool isFinishIncresea = false);
    void UpdateFlagWaitToBeatHighScore();
    Coord GetCoorByBlock(const Block* block) const;
    static int MergedValue(int survivor, int absorbed);

    // --- board movement and the end of a run (GameManagerBoard.cpp) ---
    void MoveBlocksDown();
    void MoveBlocksUp();
    void MoveBlocksUpALittle();
    bool CheckAlert() const;
    bool CheckEndGame() const;
    bool IsBlockOnBoard() const;
    int BlocksOnBoard() const;
    void Die();
    void ChangeLeaderBoardOnEnd();

    // Seconds a shot takes to fly `distance` world units: at SPEED, 0.07 .. 1 s.
    static float FlightTime(float distance);

    // --- diamonds (GameManagerDiamond.cpp) ---
    bool SpawnDiamond();
    void RemoveDiamond();

    // --- run save and restore (GameManagerSave.cpp) ---
    void UpdateGameData(bool force = false);
    void SaveGameData();
    engine::RoutineHandle StartRestore();
    // `hasCoin`: the block carries a diamond (stored as "hasCoin" since it is kept).
    void RestoreBlock(int col, int row, int num, bool isCoin, bool hasCoin = false);
    // The run document as stored: compact JSON, keys in their fixed order.
    nlohmann::ordered_json BuildGameData() const;

    // --- boosters (GameManagerBooster.cpp) ---
    std::string UseBoosterRemove() override;
    std::string UseBoosterSwap() override;
    void UseBoosterDouble();
    void CancelBooster() override;
    void OpenDiamondShop() override;
    void SetPreviewBlocksOrder(int order) override;
    void CheckRowForRemoveBlockBooster(int col);
    void ChooseFirstBlockToSwap(int col);
    void ChooseSecondBlockToSwap(int col);
    void ChooseBlockToDouble(int col);
    void RemoveBlock(Block* block);
    void SwapBlock();
    void DoubleBlock(Block* block);
    // The block of column `col` under the pointer, or null.
    Block* BlockUnderPointer(int col) const;
    void PlayHammerBurst(engine::Vec3 position, int valueIndex);

    // --- continue (GameManagerBoard.cpp) ---
    void Continue();

    // --- tutorial (GameManagerTutorial.cpp) ---
    void SetUpTutorial();

    // --- geometry ---
    static float GetBlockX(int col);
    static float GetBlockY(int row) { return row * Constant::ROW_HEIGHT; }
    static engine::Vec3 GetBlockPos(int col, int row) {
        return {GetBlockX(col), -GetBlockY(row), 0};
    }

private:
    engine::Routine C_Reminder();
    void OnResumed();
    engine::Routine DelayShowInters();
    engine::Routine C_DiamondSound(float delay);
    engine::Routine PlayMergeAnim(Block* survivor, std::vector<Coord> absorbed);
    engine::Routine CheckAndShiftBlock(bool rainbowFlag);
    engine::Routine IncreaseScore(bool isRestore);
    engine::Routine BestScoreAnim(bool isRestore);
    engine::Routine C_Confetti();
    engine::Routine RestoreGame();
    engine::Routine PrepareToEndAnim();
    engine::Routine C_Continue();
    engine::Routine C_RemoveBlock(Block* block);
    engine::Routine C_SwapBlock();
    void ReleaseSwapSelection();
    // Takes a free use or the price in diamonds for a finished booster.
    void PayForBooster(BoosterKind kind);
    void EnterTutorialStep(State step);
    void FinishTutorial();
    void FinishTutorialHandOver();
    void ShowTutorialHand(int col);
    void HideTutorialHand();
    void EndLostRestoredRun();
    // Parses the current mode's stored run into currentGameData; false when there is none.
    bool LoadStoredRun();
    void PointerMoved(bool isDrag);
    void OnCancelShoot();
    void EndOfChain();
    void LiftHolder(float by, float duration);
    Block* SpawnBlock();
    void DespawnBlock(Block* block);
    bool InBounds(int col, int row) const { return Board::InBounds(col, row); }
    int CurrentNum() const;
};

}  // namespace blendrix
