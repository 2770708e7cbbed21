#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class Compliment;

// The "Compliment" screen's layout: a rainbow badge, the praise and the reward on a card
// over the dimmed board, with the video, decline and claim buttons.
Compliment* BuildComplimentScreen(engine::Scene& scene);

}  // namespace blendrix
