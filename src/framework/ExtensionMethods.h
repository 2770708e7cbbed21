#pragma once

#include "engine/Math.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

namespace blendrix {

// Small helpers the screens and effects share. Null targets are ignored.
class ExtensionMethods {
public:
    // Opacity only; the colour stays.
    static void SetAlpha(engine::Graphic* target, float alpha);
    // Colour only; the opacity stays.
    static void SetColorWithOutAlpha(engine::Graphic* target, engine::Color color);
    // anchoredPosition.y only; x stays.
    static void UpdateAnchorPosY(engine::RectTransform* target, float y);
    // a + (b - a) * t, with t clamped to 0..1.
    static float Lerp(float a, float b, float t);
};

}  // namespace blendrix
