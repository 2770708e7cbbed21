/*
 * Computes how well one colour reads on another, and picks inks and opacities from that. Luminance
 * feeds Ratio, on which the choices rest; ReadableAlpha blends with Over first, because a
 * see-through ink reads as its mix with the ground.
 */
#include "framework/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace blendrix {

namespace {
// A hair over the floor, so rounding in a blend never lands just under it.
constexpr double SEARCH_RATIO = ColorContrast::MIN_RATIO + 0.05;
constexpr int SEARCH_STEPS = 20;
}  // namespace

double ColorContrast::Luminance(engine::Color c) {
    auto channel = [](double v) {
        // Undoes the sRGB curve, as the weights below hold for linear light.
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double ColorContrast::Ratio(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The order of the two colours does not matter. White on black gives 1.05 / 0.05 = 21, and the
    // added 0.05 keeps the divisor above zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

engine::Color ColorContrast::BetterInk(engine::Color ground, engine::Color a, engine::Color b) {
    // A tie goes to `a`, so InkOn then keeps `preferred`.
    return Ratio(ground, a) >= Ratio(ground, b) ? a : b;
}

engine::Color ColorContrast::InkOn(engine::Color ground, engine::Color preferred,
                                   engine::Color fallback) {
    return Ratio(preferred, ground) >= MIN_RATIO ? preferred
                                                 : BetterInk(ground, preferred, fallback);
}

engine::Color ColorContrast::Over(engine::Color ink, float alpha, engine::Color ground) {
    const float a = std::clamp(alpha, 0.0f, 1.0f);
    return {ink.r * a + ground.r * (1 - a), ink.g * a + ground.g * (1 - a),
            ink.b * a + ground.b * (1 - a), 1};
}

float ColorContrast::ReadableAlpha(engine::Color ink, engine::Color ground, float wanted) {
    float low = std::clamp(wanted, 0.0f, 1.0f);
    if (Ratio(Over(ink, low, ground), ground) >= SEARCH_RATIO)
        return low;
    // The ratio grows with the opacity: halve the gap to the least one that reads.
    float high = 1;
    for (int i = 0; i < SEARCH_STEPS; ++i) {
        const float mid = (low + high) / 2;
        (Ratio(Over(ink, mid, ground), ground) >= SEARCH_RATIO ? high : low) = mid;
    }
    // high is the side that passed, or still 1 when no step did; low may fall just short.
    return high;
}

}  // namespace blendrix
