/*
 * Restarts the burst whenever the object is enabled: old tweens are killed and start values
 * written back before new ones begin, since a pooled object still carries the faded, scaled end of
 * its last run. The flash, ring and sparks run side by side, and nothing here hands the object
 * back at the end.
 */
#include "screens/chooseskin/UnlockEffect.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

namespace blendrix {

namespace {
constexpr float SPARK_REACH = 330;
}

void UnlockEffect::OnEnable() {
    if (flash != nullptr) {
        engine::KillTweensOf(flash);
        flash->color.a = 0.5f;
        engine::DOFade(*flash, 0, SECONDS * 0.6f).SetEase(engine::Ease::OutQuad).SetUpdate(true);
    }
    if (ring != nullptr) {
        engine::KillTweensOf(&ring->transform());
        engine::KillTweensOf(ring);
        ring->transform().localScale = {0.2f, 0.2f, 1};
        ring->color.a = 1;
        engine::DOScale(ring->transform(), 2.4f, SECONDS)
            .SetEase(engine::Ease::OutCubic)
            .SetUpdate(true);
        engine::DOFade(*ring, 0, SECONDS).SetEase(engine::Ease::InQuad).SetUpdate(true);
    }
    const float count = static_cast<float>(sparks.size());
    for (size_t i = 0; i < sparks.size(); ++i) {
        engine::UIImage* spark = sparks[i];
        auto* rect = spark->GetComponent<engine::RectTransform>();
        // Position, fade and scale are tweened on three different targets, so each is cleared
        // separately.
        engine::KillTweensOf(rect);
        engine::KillTweensOf(spark);
        engine::KillTweensOf(&spark->transform());
        // Evenly round the circle, every other spark a little shorter: a star, not a wheel.
        const float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / count;
        const float reach = SPARK_REACH * (i % 2 == 0 ? 1.0f : 0.7f);
        rect->anchoredPosition = {0, 0};
        spark->transform().localScale = {1, 1, 1};
        spark->color.a = 1;
        // With eight sparks, spark 0 flies at 22.5 degrees to about {305, 57}: the factor 0.45
        // squeezes the circle into a wide ellipse.
        engine::DOAnchorPos(*rect, {std::cos(angle) * reach, std::sin(angle) * reach * 0.45f},
                            SECONDS)
            .SetEase(engine::Ease::OutCubic)
            .SetUpdate(true);
        engine::DOScale(spark->transform(), 0.2f, SECONDS)
            .SetEase(engine::Ease::InQuad)
            .SetUpdate(true);
        // The fade starts 0.24 s in and ends at 1.04 s, after the flight is over at 0.8 s.
        engine::DOFade(*spark, 0, SECONDS).SetDelay(SECONDS * 0.3f).SetUpdate(true);
    }
}

}  // namespace blendrix
