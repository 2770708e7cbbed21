#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/BoardRun.h"
#include "board/BoosterRules.h"
#include "engine/Math.h"
#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "game/Constant.h"
#include "game/GameParts.h"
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
class ButtonBooster;
class ButtonHammer;
class ButtonSpanner;
class AdBreakPolicy;
class NotBlock;
class SpawnDiamondTimer;
class TutorialAnim;
class VerticalLine;

// The heart of the game: drives the run (BoardRun, the truth on plain values) through
// the play states, animates it on the board's pictures, and tells the screens and the
// bar. Its work is split over GameManager*.cpp by topic: life cycle, shooting, merging,
// board, boosters, diamonds, save and the tutorial.
class GameManager : public MonoSingleton<GameManager>, public BoosterTarget {
public:
    GameManager();
    ~GameManager() override;

    // Everything the scene builder made for the controller, handed over once before the
    // object wakes; a missing part is named in the log and stops the game there.
    void Wire(GameParts parts);
    const GameParts& Parts() const { return parts; }

    // --- what the screens, the driver and the tests read ---
    State GameState() const { return gameState; }
    // Stores the state without its entry action.
    void SetGameStateRaw(State s) { gameState = s; }
    Gamemode Mode() const { return gamemode; }
    float GameDuration() const { return gameDuration; }
    int CurrentDisplayScore() const { return currentDisplayScore; }
    Block* PreviewBlock() const { return previewBlock; }
    Block* PreviewBlock01() const { return previewBlock01; }
    bool IsDoingAnimShoot() const { return isDoingAnimShoot; }
    bool IsMovingUp() const { return isMovingUp; }
    bool IsStarted() const { return isStarted; }
    int CurrentPointerOn() const { return currentPointerOn; }
    // The first block the swap booster picked, or null.
    Block* SwapPick() const { return swapBlock01; }
    VerticalLine* Lane(int col) const {
        return col >= 0 && col < Constant::MAX_COLLUMN ? verticalLines[col] : nullptr;
    }
    int RainbowCount() const { return run.RainbowCount(); }
    int Score() const { return run.Score(); }
    // The run on plain values: the board, the queue, the previews, the score and counters.
    const BoardRun& Run() const { return run; }
    const Board& GetBoard() const { return run.GetBoard(); }
    // The picture of the block in a cell, or null; it moves in step with the run's board.
    Block* BlockAt(int col, int row) const {
        return Board::InBounds(col, row) ? blocks[col][row] : nullptr;
    }

    // --- setting a position up (the tests and the bench) ---
    // Puts a block of `value` into a cell as a settled board holds it: not queued for a
    // merge pass, no animation.
    Block* PlaceBlock(int col, int row, int value);
    // The current block shows `value` from now on.
    void SetCurrentValue(int value);
    // The next block shows `value`, and the hand-over makes it the current one.
    void SetNextValue(int value);
    // A diamond on the block of a cell, as the timer's spawn puts one (without its draw).
    bool PlaceDiamond(int col, int row);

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
    // Clears the screens due at the end of the chain: the prepared ad break, the compliment.
    void ResetPrepareToShow();
    // The ad clock starts again (an ad shown, a prompt closed, a run reset or ended); what
    // was due at the chain's end is dropped with it.
    void ResetAdBreakTime();
    // When ad breaks may come; the one place that decides.
    AdBreakPolicy& AdBreaks() { return *adBreaks; }
    // Asks the policy at the end of a merge chain; a restored run allows an ad break.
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
    // One merge pass over the queued blocks; a pass that finds nothing ends the chain.
    void Merge();
    void CheckConditionAndEnqueueBlock(Block* block);
    bool IsNeedToShift() const;
    void UpdateScoreText(bool isRestore = false, bool isFinishIncresea = false);
    void UpdateFlagWaitToBeatHighScore();
    Coord GetCoorByBlock(const Block* block) const;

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
    // The diamond of the block in `c` flies to the bar and is credited; false when it had none.
    bool CollectDiamond(Coord c);

    // --- run save and restore (GameManagerSave.cpp) ---
    void UpdateGameData(bool force = false);
    void SaveGameData();
    engine::RoutineHandle StartRestore();
    // `hasCoin`: the block carries a diamond (stored as "hasCoin" since it is kept).
    void RestoreBlock(int col, int row, int num, bool isCoin, bool hasCoin = false);
    // The run's counters as a stored run sets them, and the prices they make.
    void RestoreCounters(const BoardRun::Counters& counters);
    // The run document as stored: compact JSON, keys in their fixed order.
    nlohmann::ordered_json BuildGameData() const;

    // --- boosters (GameManagerBooster.cpp) ---
    std::string UseBoosterRemove() override;
    std::string UseBoosterSwap() override;
    void UseBoosterDouble();
    void CancelBooster() override;
    int BoosterPrice(BoosterKind kind) const override;
    bool CanPayForBooster(BoosterKind kind) const override;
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
    static bool InterstitialReady();
    engine::Routine C_DiamondSound(float delay);
    engine::Routine PlayMergeAnim(MergeStep merge);
    // A diamond the run paid out: the block's gem flies to the bar, the wallet is credited.
    void DiamondPaidOut(Block* block);
    void SetCell(Coord c, Block* block);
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
    static int FreeUses(BoosterKind kind);
    static void AddFreeUse(BoosterKind kind);
    ButtonBooster* Button(BoosterKind kind) const;
    // A merge charges the button of `kind`; a full charge is a free use.
    void ChargeButton(BoosterKind kind);
    void RestoreCharge(BoosterKind kind, int stored);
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
    int CurrentNum() const { return run.Current(); }
    // Where the lowest number block's picture stands now (Time's line is crossed by what
    // the player sees, a block still moving up into its cell included).
    float LowestNumberY() const;

    GameParts parts;
    BoardRun run;
    // The pictures of the board's blocks, indexed [col][row] as the run's board.
    Block* blocks[Constant::MAX_COLLUMN][Constant::MAX_ROW] = {};
    VerticalLine* verticalLines[Constant::MAX_COLLUMN] = {};
    std::unique_ptr<AdBreakPolicy> adBreaks;
    Gamemode gamemode = Gamemode::Classic;
    State gameState = State::None;
    float gameDuration = 0;  // unscaled seconds of the run, stored with it
    int currentDisplayScore = 0;
    bool waitToBeatHighScore = false;
    // The run document last built or loaded; never null.
    std::unique_ptr<nlohmann::ordered_json> currentGameData;
    // The pictures of the two preview blocks and of the block in flight; their values are
    // the run's (Run().Current(), Next()).
    Block* previewBlock = nullptr;
    Block* previewBlock01 = nullptr;
    Block* shootingBlock = nullptr;
    int flagShootAndNoMerge = -1;
    int currentPointerOn = -1;
    engine::Vec2 touchPosition{};  // screen pixels, of the last board touch event
    bool touchHeld = false;
    bool isDoingAnimShoot = false;
    bool isUpdatingPreviewBlock = false;
    bool isMovingUp = false;
    bool isStarted = false;
    bool isShooted = false;
    bool canShowAdbreak = false;
    bool isPrepareToShowCompliment = false;
    bool flagMergeDiamond = false;
    Block* swapBlock01 = nullptr;
    Block* swapBlock02 = nullptr;
    BoardRun::SwapPair swapPair;
    TutorialAnim* tutorialAnim = nullptr;
    // A restored run that was already lost when stored: ended once play starts.
    bool restoredLost = false;
};

}  // namespace blendrix
