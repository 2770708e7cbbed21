/*
 * Flies gems to the counter in one of two ways that both end in Arrive, where the counter pops and
 * a sparkle is asked for. A burst gem is rewound to its captured origin, grows, and is then
 * steered by a routine; it ends switched off, ready for the next burst. A single gem flies at once
 * from where it stands and goes back to the pool. Each start first kills the tweens of the flight
 * before, so a gem can be started again midway.
 */
#include "presentation/GemEffect.h"

#include "data/GameData.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "framework/SoundName.h"
#include "platform/Haptics.h"
#include "presentation/EffectPool.h"
#include "presentation/GemEffectManager.h"
#include "services/AudioSystem.h"

namespace blendrix {

namespace {
using engine::Vec2;
}  // namespace

Vec2 GemEffect::AnchoredPositionAt(const engine::RectTransform& rect, Vec2 screen) {
    const Vec2 now = rect.GetScreenRect().Center();
    // Screen pixels per layout pixel of the parent (1 unless a parent is scaled).
    float k = 1;
    // The gap is measured in screen pixels but anchoredPosition is in the parent's layout units.
    // With a parent 200 wide in layout and 100 on screen, k is 0.5, so a gap of 30 pixels moves
    // the gem 60 units. The width alone sets k, so the parent's scale has to be the same both
    // ways. The y term is subtracted because the two systems run in opposite directions
    // vertically.
    if (const engine::Transform* p = rect.transform().parent()) {
        if (auto* parent = p->gameObject().GetComponent<engine::RectTransform>()) {
            const float layoutW = parent->GetLocalRect().w;
            const float screenW = parent->GetScreenRect().w;
            if (layoutW > 0 && screenW > 0)
                k = screenW / layoutW;
        }
    }
    return {rect.anchoredPosition.x + (screen.x - now.x) / k,
            rect.anchoredPosition.y - (screen.y - now.y) / k};
}

void GemEffect::CaptureOrigin() {
    if (_rect != nullptr)
        originPos = _rect->anchoredPosition;
    originRotation = rotation;
    originCaptured = true;
}

void GemEffect::Awake() {
    if (_rect == nullptr)
        _rect = GetComponent<engine::RectTransform>();
    // A null piece still gets an entry, so that both lists share the same indices in SetRotation.
    for (engine::UIImage* p : pieces)
        pieceRotation.push_back(p != nullptr ? p->rotation : 0);
    if (isSingle)
        return;
    CaptureOrigin();
    // A burst gem waits out of sight for its burst, unless this is its burst.
    if (!starting)
        gameObject().SetActive(false);
}

void GemEffect::OnEnable() {
    // Burst gems come on at zero size, so they are not seen at full size before the growth starts.
    if (!isSingle)
        transform().localScale = {0, 0, 0};
}

void GemEffect::SetRotation(float degrees) {
    rotation = degrees;
    for (size_t i = 0; i < pieces.size() && i < pieceRotation.size(); ++i) {
        if (pieces[i] != nullptr)
            pieces[i]->rotation = pieceRotation[i] + degrees;
    }
}

void GemEffect::InitAndDoAnim(engine::RectTransform* target) {
    // A burst can start before Awake has run; the origin must be taken before anything moves the
    // gem.
    if (!originCaptured)
        CaptureOrigin();
    engine::KillTweensOf(&transform());
    engine::KillTweensOf(this);
    if (_rect != nullptr) {
        engine::KillTweensOf(_rect);
        _rect->anchoredPosition = originPos;
    }
    SetRotation(originRotation);
    // SetActive may run Awake at this point, and the flag keeps Awake from switching the gem
    // straight off again.
    starting = true;
    gameObject().SetActive(true);
    starting = false;
    transform().localScale = {0, 0, 0};
    engine::DOScale(transform(), GROW_SCALE, GROW_SECONDS)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
    // A routine left from an earlier start would launch its own flight in the middle of this one.
    StopAllRoutines();
    StartRoutine(C_Fly(target));
}

engine::Routine GemEffect::C_Fly(engine::RectTransform* target) {
    co_await engine::WaitForSecondsRealtime(FLY_DELAY);
    engine::DOScale(transform(), 1.0f, FLY_SECONDS).SetUpdate(true);
    // The turn is a plain value tween, so it is given this object as its target; InitAndDoAnim
    // kills it by that.
    engine::DOValue(
        rotation, 0, FLY_SECONDS, [this](float r) { SetRotation(r); }, &gameObject())
        .SetTarget(this)
        .SetUpdate(true);
    if (_rect != nullptr && target != nullptr) {
        // Measured only after the delay, so the flight heads for where the counter is now.
        const Vec2 to = AnchoredPositionAt(*_rect, target->GetScreenRect().Center());
        engine::DOAnchorPos(*_rect, to, FLY_SECONDS)
            .SetEase(engine::Ease::OutSine)
            .SetUpdate(true)
            .OnComplete([this, target] { Arrive(target); });
    }
    // 0.9 - 0.7 leaves 0.2 s to wait, so the chime comes 0.1 s before the 0.3 s flight ends.
    co_await engine::WaitForSecondsRealtime(CHIME_AT - FLY_DELAY);
    AudioSystem::playEffect(SoundName::DIAMOND_2);
}

void GemEffect::InitAndDoAnim01(engine::RectTransform* target) {
    engine::KillTweensOf(&transform());
    if (_rect != nullptr)
        engine::KillTweensOf(_rect);
    transform().localScale = {SINGLE_START_SCALE, SINGLE_START_SCALE, 1};
    // Grows on game time, as the board it leaves; the flight itself is real time.
    engine::DOScale(transform(), 1.0f, SINGLE_GROW_SECONDS);
    // With nowhere to fly Arrive would never be called, so the gem is handed back here.
    if (_rect == nullptr || target == nullptr) {
        EffectPool::Release(gameObject());
        return;
    }
    const Vec2 to = AnchoredPositionAt(*_rect, target->GetScreenRect().Center());
    engine::DOAnchorPos(*_rect, to, SINGLE_FLY_SECONDS)
        .SetEase(engine::Ease::InBack)
        .SetUpdate(true)
        .OnComplete([this, target] { Arrive(target); });
}

void GemEffect::PopTarget(engine::RectTransform* target) {
    engine::Transform& t = target->transform();
    // A pop still running ends first, so pops never stack up past the peak.
    engine::CompleteTweensOf(&t);
    // Linked to the counter's object, not the gem's, as the gem is switched off or released right
    // after landing.
    engine::DOSequence()
        .Append(engine::DOScale(t, POP_SCALE, POP_UP_SECONDS))
        .Append(engine::DOScale(t, 1.0f, POP_DOWN_SECONDS))
        .SetUpdate(true)
        .SetTarget(&t)
        .SetLink(&target->gameObject());
}

void GemEffect::Arrive(engine::RectTransform* target) {
    if (GameData::GetIsVibrate())
        Haptics::LightTick();
    if (target != nullptr)
        PopTarget(target);
    if (manager != nullptr && target != nullptr)
        manager->SpawnSparkle(target->GetScreenRect().Center());
    // The single gem sounds here because it has no routine to chime for it; a burst gem has
    // already chimed in C_Fly.
    if (isSingle) {
        EffectPool::Release(gameObject());
        AudioSystem::playEffect(SoundName::DIAMOND_2);
    } else {
        gameObject().SetActive(false);
    }
}

}  // namespace blendrix
