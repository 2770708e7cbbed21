#pragma once

#include <functional>

#include "engine/Routine.h"
#include "services/ButtonMoreGames.h"

namespace blendrix {

// The top bar's single promotion: the game the remote value "NewGame" names. It keeps
// asking for that value until an item loads, because the value may arrive after the
// button was made (and an empty one means no promotion).
class ButtonShowNewGame : public ButtonMoreGames {
public:
    static constexpr float RETRY_SECONDS = 3;

    // Called once the picture is in place; the top bar sets it to show its banner.
    std::function<void()> onPromoReady;

    // Its fields are set after the component is added, so the work begins here.
    void Start() override;

private:
    engine::Routine C_LoadNewGame();
};

}  // namespace blendrix
