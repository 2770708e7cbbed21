#pragma once

#include <string>
#include <vector>

#include "engine/Routine.h"
#include "framework/MonoSingleton.h"
#include "framework/ScreenName.h"

namespace engine {
class UIImage;
}

namespace blendrix {

class GameBarController;
class GameState;
class LeaderboardView;
class StateGame;
class StatePause;
class StateRecord;

// Switches screens by name with their enter and exit animations, holds the input
// shield while a switch runs (0.4 s of real time) and fans theme changes out. When an
// ad break comes is the game's decision (AdBreakPolicy); this only shows its screen.
class StateManager : public MonoSingleton<StateManager> {
public:
    static constexpr float SWITCH_SECONDS = 0.4f;

    GameBarController* gameBarController = nullptr;
    std::vector<GameState*> states;
    engine::UIImage* imgShield = nullptr;
    StatePause* statePause = nullptr;
    GameState* currentGameState = nullptr;
    StateGame* stateGame = nullptr;
    StateRecord* stateRecord = nullptr;
    // The leaderboard overlay: while it is open the back key closes it, not the screen.
    LeaderboardView* leaderboardView = nullptr;
    bool isInGame = true;

    void Start() override;
    void Update() override;

    void LoadNextState(const std::string& name, bool replace = true);
    void LoadDefaultState(const std::string& name);
    GameState* FindStateByName(const std::string& name) const;
    std::string CurrentStateName() const;
    bool IsBusy() const { return isBusy; }
    void EnableShield();
    void DisableShield();
    void DisableStatePause();
    void UpdateTheme();

    // The input shield goes up and "AdBreak" opens.
    void ShowAdBreak();

    // Every screen request, accepted or not, for tests and the driver.
    const std::vector<std::string>& RequestedStates() const { return requested; }
    // The screens showing now, bottom first (a screen and the overlays over it).
    std::vector<std::string> ShowingStates() const;

private:
    engine::Routine C_Switch(std::string name, bool replace);
    engine::Routine C_Default();

    std::vector<std::string> requested;
    bool isBusy = false;
    std::string defaultGameStateName = ScreenName::GAME;
};

}  // namespace blendrix
