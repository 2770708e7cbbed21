#pragma once

#include "engine/Math.h"

namespace blendrix {

// Readability of one colour on another, as the web's contrast ratio (1 to 21): what the
// themed screens use to pick an ink that stays legible on every skin.
class ColorContrast {
public:
    // Every text and line the game draws reads at least this well on what is behind it.
    static constexpr double MIN_RATIO = 3.0;

    static double Luminance(engine::Color c);
    static double Ratio(engine::Color a, engine::Color b);
    // Of two inks, the one that reads better on `ground`.
    static engine::Color BetterInk(engine::Color ground, engine::Color a, engine::Color b);
    // `preferred` where it reads on `ground`, else the better of it and `fallback`.
    static engine::Color InkOn(engine::Color ground, engine::Color preferred,
                               engine::Color fallback);
    // `ink` drawn at `alpha` over `ground`, as it shows (opaque).
    static engine::Color Over(engine::Color ink, float alpha, engine::Color ground);
    // The least opacity, from `wanted` up, at which `ink` over `ground` reaches MIN_RATIO
    // (1 when even opaque it does not): a muted text or a faint line that still reads.
    static float ReadableAlpha(engine::Color ink, engine::Color ground, float wanted);
};

}  // namespace blendrix
