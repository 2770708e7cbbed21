#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class StateNoti;

// The "Noti" screen's layout: a card with a bell, a short ask and the allow and not-now
// buttons over the dimmed board.
StateNoti* BuildNotiScreen(engine::Scene& scene);

}  // namespace blendrix
