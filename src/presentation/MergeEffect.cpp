#include "presentation/MergeEffect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/graphics/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"
#include "presentation/EffectPool.h"
#include "presentation/SkinManager.h"

namespace blendrix {

namespace {
using engine::Color;
using engine::Vec3;

float Phase(float t, float from, float to) {
    return engine::mathf::Clamp01((t - from) / (to - from));
}

// The renderers keep their tint at full opacity (the colour tween owns it); their
// stops carry the opacity.
void SetOpacity(engine::SpriteRenderer* s, float top, float bottom) {
    if (s == nullptr)
        return;
    s->gradientStops.resize(2);
    s->gradientStops[0] = Color::White().WithAlpha(top);
    s->gradientStops[1] = Color::White().WithAlpha(bottom);
}
}  // namespace

void MergeEffect::OnEnable() {
    // The clip restarts on every hand-out, so an effect nobody starts still goes back.
    reach = rowReach;
    StartClip();
}

void MergeEffect::StartClip() {
    engine::KillTweensOf(this);
    Pose(0);
    engine::DOValue(
        0, 1, CLIP_SECONDS, [this](float t) { Pose(t); }, &gameObject())
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([this] { OnFinishAnim(); });
}

float MergeEffect::RotationTowards(Vec3 effect, Vec3 survivor, float current) {
    if (effect.x - survivor.x > ALIGN_TOLERANCE)
        return -90;
    if (survivor.x - effect.x > ALIGN_TOLERANCE)
        return 90;
    if (effect.y - survivor.y > ALIGN_TOLERANCE)
        return 0;
    if (survivor.y - effect.y > ALIGN_TOLERANCE)
        return 180;
    return current;
}

void MergeEffect::Init(Vec3 survivorPosition, int survivorIndex, int offset) {
    const Vec3 here = transform().position();
    transform().localRotation = RotationTowards(here, survivorPosition, transform().localRotation);
    const float dx = survivorPosition.x - here.x, dy = survivorPosition.y - here.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // A survivor on the spot (or absurdly far) keeps the one-row streak.
    if (distance > ALIGN_TOLERANCE && distance < 4 * tileWidth)
        reach = distance;

    const long long target = static_cast<long long>(survivorIndex) + offset;
    for (engine::SpriteRenderer* s : renders) {
        if (s == nullptr)
            continue;
        engine::KillTweensOf(static_cast<engine::Graphic*>(s));
        if (survivorIndex == -1 || target >= MAX_INDEX) {
            s->color = SkinManager::GetBlockColor(-1);
            continue;
        }
        s->color = SkinManager::GetBlockColor(survivorIndex);
        engine::DOColor(*s, SkinManager::GetBlockColor(static_cast<int>(target)), COLOR_SECONDS);
    }
}

void MergeEffect::OnFinishAnim() {
    EffectPool::Release(gameObject());
}

void MergeEffect::Pose(float t) {
    t = engine::mathf::Clamp01(t);
    const float head = -reach;
    // The absorbed tile is pulled in with growing speed and narrows as it goes.
    const float pull = engine::EaseEvaluate(engine::Ease::InQuad, Phase(t, 0, 0.55f));
    const float narrow = engine::EaseEvaluate(engine::Ease::OutQuad, Phase(t, 0, 0.45f));
    if (ghost != nullptr) {
        engine::Transform& g = ghost->transform();
        g.localPosition = {0, head * pull, 0};
        g.localScale = {1 - 0.45f * narrow, 1 - 0.6f * narrow, 1};
        const float a = 1 - Phase(t, 0.25f, 0.6f);
        // Lighter at its back: it reads as moving towards the survivor.
        SetOpacity(ghost, 0.55f * a, 0.95f * a);
    }
    // The streak runs from a tail that leaves the absorbed cell a little later than the
    // tile, to the survivor's middle, where it is brightest.
    const float tail = head * engine::EaseEvaluate(engine::Ease::InOutQuad, Phase(t, 0.1f, 0.95f));
    const float length = std::max(0.001f, tail - head);
    const float fade = 1 - Phase(t, 0.6f, 1);
    const float width = tileWidth * (0.5f - 0.25f * Phase(t, 0.2f, 1));
    auto place = [&](engine::SpriteRenderer* s, float w, float top, float bottom) {
        if (s == nullptr)
            return;
        s->transform().localPosition = {0, (tail + head) / 2, 0};
        s->size = {w, length};
        s->cornerRadius = std::min(w, length) * 0.5f;
        SetOpacity(s, top * fade, bottom * fade);
    };
    place(streak, width, 0, 0.95f);
    place(core, width * 0.32f, 0, 0.8f);
    if (impact != nullptr) {
        impact->transform().localPosition = {0, head, 0};
        const float flare = Phase(t, 0.25f, 0.5f) * (1 - Phase(t, 0.5f, 1));
        impact->color.a = 0.35f * flare;
        const float grow = 1 + 0.1f * Phase(t, 0.25f, 1);
        impact->transform().localScale = {grow, grow, 1};
    }
}

}  // namespace blendrix
