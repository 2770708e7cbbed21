#pragma once

#include <string>
#include <vector>

#include "framework/MonoSingleton.h"

namespace blendrix {

class GameBarController;
class GameState;
class StateGame;

// Switches screens by name. The full switching protocol arrives with the screens;
// until then the play field is always current and requests are recorded.
class StateManager : public MonoSingleton<StateManager> {
public:
    GameBarController* gameBarController = nullptr;
    StateGame* stateGame = nullptr;
    bool isInGame = true;

    void Start() override;
    void LoadNextState(const std::string& name, bool replace = true);
    std::string CurrentStateName() const;
    const std::vector<std::string>& RequestedStates() const { return requested; }

    void ResetAdBreakTime() { durationFromAdBreak = 0; }
    float DurationFromAdBreak() const { return durationFromAdBreak; }
    bool CanShowInter() const { return false; }
    bool CanShowAdBreak() const { return false; }
    void CheckAndShowAdBreak() {}
    void EnableShield() {}
    void UpdateTheme();

private:
    std::vector<std::string> requested;
    float durationFromAdBreak = 0;
};

}  // namespace blendrix
