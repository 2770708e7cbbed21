#pragma once

#include "engine/Component.h"
#include "services/LeaderboardScreens.h"

namespace blendrix {

// Carries the leaderboard bridge's calls to the records screen and the leaderboard overlay,
// through the state manager as it is at that moment. It listens from its Awake until it is
// destroyed with the scene.
class LeaderboardScreensLink : public engine::Component, public LeaderboardScreens {
public:
    void Awake() override;
    void OnDestroy() override;

    void UpdateRankClassicText(int rank) override;
    void UpdateRankChallengeText(int rank) override;
    void ShowLeaderboardView() override;
};

}  // namespace blendrix
