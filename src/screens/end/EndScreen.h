#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class StateEnd;

// The "End" screen's layout: the score card, play again, the rating, leaderboard and mail
// buttons, and the two share cards inside it. Its "In" animation plays the button
// sound and starts the count-up.
StateEnd* BuildEndScreen(engine::Scene& scene);

}  // namespace blendrix
