#pragma once

#include "engine/Routine.h"
#include "screens/GameState.h"

namespace blendrix {

// Stands in for a screen that does not exist yet: entering it goes back to play as soon
// as the switch that opened it has ended.
class ReturnToGameScreen : public GameState {
public:
    void OnEnter(bool isAnim = true) override;

private:
    engine::Routine C_Return();
};

}  // namespace blendrix
