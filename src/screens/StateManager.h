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

class AdOverlay;
class GameBarController;
class GameState;
class LeaderboardView;
class PolicyController;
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
    // Overlays over every screen: while one is up the back key closes it (through its close
    // control), the topmost first, not the screen.
    LeaderboardView* leaderboardView = nullptr;
    AdOverlay* adOverlay = nullptr;
    PolicyController* policy = nullptr;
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
    // The screen showing right under the current one (the one an overlay was opened over),
    // or null.
    GameState* ScreenUnder() const;

private:
    engine::Routine C_Switch(std::string name, bool replace);
    engine::Routine C_Default();

    std::vector<std::string> requested;
    uint64_t entries = 0;  // counts entries, so the screens showing can be told apart by age
    bool isBusy = false;
    std::string defaultGameStateName = ScreenName::GAME;
};

}  // namespace blendrix
