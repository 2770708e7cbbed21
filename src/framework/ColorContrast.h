#pragma once

#include "engine/Math.h"

namespace blendrix {

// Readability of one colour on another, as the web's contrast ratio (1 to 21): what the
// themed screens use to pick an ink that stays legible on every skin.
class ColorContrast {
public:
    static double Luminance(engine::Color c);
    static double Ratio(engine::Color a, engine::Color b);
    // Of two inks, the one that reads better on `ground`.
    static engine::Color BetterInk(engine::Color ground, engine::Color a, engine::Color b);
};

}  // namespace blendrix
