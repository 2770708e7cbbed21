#pragma once

#include <functional>

#include "engine/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class GameObject;
class Graphic;
class RectTransform;
class Transform;
class UIImage;

// Shortcuts that create a tween in the active scene. Each one targets the thing it
// animates (KillTweensOf(&transform) stops it) and links the object it belongs to
// (destroying the object kills it). Rotations turn through the difference as given:
// 0 -> 360 is one full turn, not a standstill.

Tween& DOMove(Transform& transform, Vec3 to, float duration);
Tween& DOMoveX(Transform& transform, float to, float duration);
Tween& DOMoveY(Transform& transform, float to, float duration);
Tween& DOLocalMove(Transform& transform, Vec3 to, float duration);
Tween& DOLocalMoveX(Transform& transform, float to, float duration);
Tween& DOLocalMoveY(Transform& transform, float to, float duration);
// Local scale.
Tween& DOScale(Transform& transform, Vec3 to, float duration);
Tween& DOScale(Transform& transform, float to, float duration);
Tween& DOLocalRotate(Transform& transform, float degrees, float duration);
Tween& DORotate(Transform& transform, float worldDegrees, float duration);

Tween& DOFade(Graphic& graphic, float alpha, float duration);
Tween& DOFade(CanvasGroup& group, float alpha, float duration);
Tween& DOColor(Graphic& graphic, Color to, float duration);
Tween& DOAnchorPos(RectTransform& rect, Vec2 to, float duration);
Tween& DOAnchorPosX(RectTransform& rect, float to, float duration);
Tween& DOAnchorPosY(RectTransform& rect, float to, float duration);
Tween& DOFillAmount(UIImage& image, float to, float duration);

// Calls `setter` with values from `from` to `to`. With an `owner` the tween is targeted
// at and linked to it.
Tween& DOValue(float from, float to, float duration, std::function<void(float)> setter,
               GameObject* owner = nullptr);

// Punches swing around the current local value and end exactly on it.
Tween& DOPunchRotation(Transform& transform, float degrees, float duration, int vibrato = 10,
                       float elasticity = 1);
Tween& DOPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween& DOPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
// Shakes the local scale around its current value; ends exactly on it.
Tween& DOShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);
Tween& DOShakeScale(Transform& transform, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

Sequence& DOSequence();

// Stopping a thing's tweens means killing them without completing.
int KillTweensOf(const void* target, bool complete = false);
int CompleteTweensOf(const void* target);
bool IsTweening(const void* target);

}  // namespace engine
