#pragma once

#include <vector>

#include "engine/Component.h"

namespace blendrix {

class ButtonMoreGames;

// The panel of the publisher's other games, one button per item of the built-in list.
// It decides once, when it starts: offline it hides itself.
class MoreGamesContainer : public engine::Component {
public:
    std::vector<ButtonMoreGames*> buttons;

    void Start() override;
    // The store's list of the publisher's apps (a button of the panel).
    void ButtonShowDeleloperPage();
};

}  // namespace blendrix
