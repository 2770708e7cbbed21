#pragma once

#include "data/GameDataListener.h"

namespace blendrix {

// Hands GameData's counts on to the game's analytics events.
class GameDataEventLog final : public GameDataListener {
public:
    void OnSkinUnlocked(int count) override;
    void OnSessionCounted(int count) override;
    void OnAdClicked() override;
};

}  // namespace blendrix
