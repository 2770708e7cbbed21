#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class StateChooseSkin;

// The "ChooseSkin" screen's layout: a title and a scrolled list of skin cards, with the
// card and unlock-effect templates the list takes from the pool.
StateChooseSkin* BuildChooseSkinScreen(engine::Scene& scene);

}  // namespace blendrix
