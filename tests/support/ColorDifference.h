/*
 * Measures how different two engine colours look. ToLab undoes the sRGB curve, goes through XYZ
 * relative to the D65 white and ends in Lab; DeltaE2000 then weighs the differences in lightness,
 * chroma and hue. The overload for engine colours chains the two steps, and equal colours give 0.
 */
#pragma once

#include <cmath>

#include "engine/Math.h"

// CIELAB (D65) and the CIEDE2000 colour difference, for the tests that check that
// neighbouring tile colours are told apart at a glance.
struct Lab {
    double L, a, b;
};

inline Lab ToLab(engine::Color c) {
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(c.r), g = linear(c.g), b = linear(c.b);
    // Dividing by the white point makes white come out as x = y = z = 1, so its L is 116 - 16 =
    // 100.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        constexpr double d = 6.0 / 29.0;
        // Near black the cube root is too steep, so a straight line replaces it; both pieces meet
        // at d cubed.
        return t > d * d * d ? std::cbrt(t) : t / (3 * d * d) + 4.0 / 29.0;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

// Sharma, Wu and Dalal's formulation, with kL = kC = kH = 1.
inline double DeltaE2000(Lab p, Lab q) {
    constexpr double PI = 3.14159265358979323846;
    const auto deg = [](double rad) { return rad * 180.0 / PI; };
    const auto rad = [](double d) { return d * PI / 180.0; };
    const auto pow7 = [](double v) { return std::pow(v, 7); };
    const double cBar = (std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2;
    // Stretches the a axis for greyish pairs: g is 0.5 at zero chroma and falls towards 0 for
    // vivid colours.
    const double g = 0.5 * (1 - std::sqrt(pow7(cBar) / (pow7(cBar) + pow7(25))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1 = std::hypot(a1, p.b), c2 = std::hypot(a2, q.b);
    // A neutral colour has no hue; its angle is taken as 0.
    const auto hue = [&](double b, double a) {
        if (a == 0 && b == 0)
            return 0.0;
        const double h = deg(std::atan2(b, a));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const bool neutral = c1 * c2 == 0;

    // The hue difference takes the short way round: 350 to 10 gives -340, corrected to 20.
    double dh = neutral ? 0 : h2 - h1;
    if (dh > 180)
        dh -= 360;
    else if (dh < -180)
        dh += 360;
    const double dL = q.L - p.L;
    const double dC = c2 - c1;
    const double dH = 2 * std::sqrt(c1 * c2) * std::sin(rad(dh / 2));

    const double lMean = (p.L + q.L) / 2;
    const double cMean = (c1 + c2) / 2;
    // With a neutral colour the sum stays as it is: that colour's angle is 0, so the sum is the
    // other's hue.
    double hMean = h1 + h2;
    if (!neutral) {
        // Averages across the 0/360 seam: 300 and 20 give (320 + 360) / 2 = 340, not 160.
        if (std::abs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else if (h1 + h2 < 360)
            hMean = (h1 + h2 + 360) / 2;
        else
            hMean = (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                     0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double rC = 2 * std::sqrt(pow7(cMean) / (pow7(cMean) + pow7(25)));
    const double l50 = (lMean - 50) * (lMean - 50);
    const double sL = 1 + 0.015 * l50 / std::sqrt(20 + l50);
    const double sC = 1 + 0.045 * cMean;
    const double sH = 1 + 0.015 * cMean * t;
    // Couples chroma and hue differences, mainly for blues, as dTheta peaks at a mean hue of 275.
    const double rT = -std::sin(rad(2 * dTheta)) * rC;
    const double l = dL / sL, c = dC / sC, h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

inline double DeltaE2000(engine::Color a, engine::Color b) {
    return DeltaE2000(ToLab(a), ToLab(b));
}
