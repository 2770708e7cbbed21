/*
 * Plays a short sparkle driven by a single tween from 0 to 1, with Pose working out the whole
 * picture from that one value. When the tween ends, the object goes back to the pool, so Play must
 * be able to start again from a used state.
 */
#include "presentation/DiamondSparkle.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "presentation/EffectPool.h"

namespace blendrix {

void DiamondSparkle::Play() {
    // The layout is read once, before Pose first moves the glints. Reading it on each Play would
    // take the moved positions as the base, and the glints would drift outwards with every reuse.
    if (glintBaseX.size() != glints.size()) {
        glintBaseX.clear();
        glintBaseY.clear();
        for (engine::UIImage* g : glints) {
            auto* r = g != nullptr ? g->GetComponent<engine::RectTransform>() : nullptr;
            glintBaseX.push_back(r != nullptr ? r->anchoredPosition.x : 0);
            glintBaseY.push_back(r != nullptr ? r->anchoredPosition.y : 0);
        }
    }
    engine::KillTweensOf(this);
    Pose(0);
    engine::GameObject* self = &gameObject();
    engine::DOValue(
        0, 1, SECONDS, [this](float t) { Pose(t); }, self)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .SetUpdate(true)
        .OnComplete([self] { EffectPool::Release(*self); });
}

void DiamondSparkle::Pose(float t) {
    // The ring grows from 0.35 to 1.25, quickly at first, while its alpha falls evenly from 0.9 to
    // 0.
    const float out = engine::EaseEvaluate(engine::Ease::OutCubic, t);
    if (ring != nullptr) {
        const float s = 0.35f + 0.9f * out;
        ring->transform().localScale = {s, s, 1};
        ring->color.a = 0.9f * (1 - t);
    }
    for (size_t i = 0; i < glints.size(); ++i) {
        engine::UIImage* g = glints[i];
        if (g == nullptr)
            continue;
        auto* r = g->GetComponent<engine::RectTransform>();
        const float bx = glintBaseX[i], by = glintBaseY[i];
        // Each glint moves along its own direction from the middle: a base of (30, 40) has length
        // 50, so a travel of 46 ends at (57.6, 76.8). One laid out at the middle has no direction
        // and stays there, which also avoids dividing by zero.
        const float len = std::sqrt(bx * bx + by * by);
        if (r != nullptr && len > 0)
            r->anchoredPosition = {bx + bx / len * glintTravel * out,
                                   by + by / len * glintTravel * out};
        // Grows to full size at t = 0.3, then shrinks to nothing at 1; at 0.65 it is at half size.
        const float s = t < 0.3f ? t / 0.3f : 1 - (t - 0.3f) / 0.7f;
        g->transform().localScale = {s, s, 1};
        g->color.a = 1 - t * t;
    }
}

}  // namespace blendrix
