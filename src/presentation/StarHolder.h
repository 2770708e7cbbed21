#pragma once

#include <vector>

#include "engine/Component.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace blendrix {

// A group of stars shown together (a praise, an unlock): the stars fade, spin and take
// a drawing order together, their parents scale together. Game time throughout.
class StarHolder : public engine::Component {
public:
    std::vector<engine::SpriteRenderer*> renderers;
    std::vector<engine::Transform*> starParents;

    void OnEnable() override;
    void OnDisable() override;

    void UpdateSortingOrder(int order);
    void DoFade(float targetAlpha, float duration, float delay);
    void DoPunch(float duration);
    void SetAlpha(float alpha);
    void SetParentScale(float scale);
    void DoScale(float targetScale, float duration, float delay);
    void DoKill();
};

}  // namespace blendrix
