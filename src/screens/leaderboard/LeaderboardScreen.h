#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class LeaderboardView;

// The leaderboard overlay's layout: a card over everything (the top bar included) with the
// top scores, the player's own row and a close button. Starts hidden.
LeaderboardView* BuildLeaderboardView(engine::Scene& scene);

}  // namespace blendrix
