#include "presentation/ToolAnimation.h"

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace blendrix {

namespace {
// Degrees, counter-clockwise on screen. The hammer stands upright at rest; its strike
// brings the head down onto the block below and right of the grip.
constexpr float HAMMER_WIND_UP = 28;
constexpr float HAMMER_STRIKE = -118;
constexpr float SPANNER_TURN = -75;
}  // namespace

bool ToolAnimation::IsPlaying() const {
    return part != nullptr && engine::IsTweening(this);
}

void ToolAnimation::Stop() {
    engine::KillTweensOf(this);
}

void ToolAnimation::Play(const std::string& clip) {
    Stop();
    current = clip;
    if (part == nullptr)
        return;
    engine::Transform& t = *part;
    engine::Sequence& s = engine::DOSequence();
    if (clip == "HammerSmash") {
        s.Append(engine::DOLocalRotate(t, HAMMER_WIND_UP, 0.22f).SetEase(engine::Ease::OutQuad))
            .Append(engine::DOLocalRotate(t, HAMMER_STRIKE, 0.09f).SetEase(engine::Ease::InQuad))
            .Append(engine::DOPunchRotation(t, 8, 0.2f, 6, 1))
            .AppendInterval(0.15f)
            .Append(engine::DOLocalRotate(t, HAMMER_STRIKE + 25, 0.2f));
    } else if (clip == "SpannerSpan") {
        for (int i = 0; i < 2; ++i) {
            s.Append(engine::DOLocalRotate(t, SPANNER_TURN, 0.2f).SetEase(engine::Ease::InOutQuad))
                .Append(engine::DOLocalRotate(t, 0, 0.15f).SetEase(engine::Ease::OutQuad));
        }
    } else {
        if (clip != DEFAULT_CLIP)
            engine::Log::Warning("No tool clip named \"" + clip + "\"");
        current = DEFAULT_CLIP;
        t.localRotation = 0;
    }
    // Real time: the clips play over a board that may be frozen.
    s.SetUpdate(true).SetTarget(this).SetLink(&gameObject());
}

}  // namespace blendrix
