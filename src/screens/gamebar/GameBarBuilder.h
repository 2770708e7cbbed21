#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class GameBarController;

// The top bar's layout on its own canvas (sorting order 50, over every screen): the
// diamond counter and its shop tab at the top left, the colour-set and pause buttons at
// the top right, the score and the best score centred with their crowns, and the hidden
// pieces (diamond gain effect, mode button, promotion banner, privacy panel).
GameBarController* BuildGameBar(engine::Scene& scene);

}  // namespace blendrix
