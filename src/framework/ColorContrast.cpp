/*
 * Computes contrast from linearised channel values, then picks between two inks by comparing their
 * ratios.
 */
#include "framework/ColorContrast.h"

#include <algorithm>
#include <cmath>

namespace blendrix {

double ColorContrast::Luminance(engine::Color c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double ColorContrast::Ratio(engine::Color a, engine::Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The 0.05 keeps the divisor above zero; white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

engine::Color ColorContrast::BetterInk(engine::Color ground, engine::Color a, engine::Color b) {
    // On a tie `a` wins.
    return Ratio(ground, a) >= Ratio(ground, b) ? a : b;
}

}  // namespace blendrix
