#pragma once

namespace engine {
class Scene;
}

namespace blendrix {

class StateRateUs;

// The "RateUs" screen's layout: a card with the heart, the title, five stars, the rate
// button and the later link, over the dimmed board. The stars pop in one by one.
StateRateUs* BuildRateUsScreen(engine::Scene& scene);

}  // namespace blendrix
