#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class UIImage;
}

namespace blendrix {

// The sparkle where a gem lands on the counter: a ring that opens and fades and a few
// glints that shoot out. Real time; back to the pool when done.
class DiamondSparkle : public engine::Component {
public:
    static constexpr float SECONDS = 0.45f;

    engine::UIImage* ring = nullptr;
    std::vector<engine::UIImage*> glints;  // laid out pointing away from the middle
    float glintTravel = 46;                // reference pixels

    void Play();
    void Pose(float t);  // the sparkle at t (0..1)

private:
    std::vector<float> glintBaseX, glintBaseY;
};

}  // namespace blendrix
