#pragma once

namespace blendrix {

// What the leaderboard bridge asks of the screens above it: the records screen's rank
// labels and the leaderboard overlay. The screens implement it and hand it to
// GooglePlayerServiceMgr::SetScreens while they live (and clear it when they go).
class LeaderboardScreens {
public:
    virtual ~LeaderboardScreens() = default;
    // A rank property changed; the records screen decides whether its label shows it.
    virtual void UpdateRankClassicText(int rank) = 0;
    virtual void UpdateRankChallengeText(int rank) = 0;
    // Opens the overlay; it asks GooglePlayerServiceMgr::LoadLeaderboard for its rows.
    virtual void ShowLeaderboardView() = 0;
};

}  // namespace blendrix
