#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class StateChooseMode;

// The "ChooseMode" screen's layout: the two modes as two big buttons, each with a line
// saying what it is.
StateChooseMode* BuildChooseModeScreen(engine::Scene& scene);

}  // namespace blendrix
