#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class StateRules;

// The "Rules" screen's layout: a tutorial card with sample merges made of sample blocks.
StateRules* BuildRulesScreen(engine::Scene& scene);

}  // namespace blendrix
