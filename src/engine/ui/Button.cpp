/*
 * Turns pointer callbacks into a click and a shrink of the transform while pressed. Down sets the
 * pressed state and shrinks; exit restores the scale but stays pressed, so that enter can shrink
 * again; up and disabling end both. Clicks from the pointer and from keys meet in Click(), which
 * checks interactability at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/UIImage.h"

namespace engine {

bool Button::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled())
        return false;
    for (const Transform* t = &transform(); t != nullptr; t = t->parent()) {
        for (const auto& owned : t->gameObject().components()) {
            if ((UiRoles(*owned) & UI_GROUP) == 0)
                continue;
            // The cast holds because UiRoles sets UI_GROUP only after a dynamic_cast to
            // CanvasGroup succeeded.
            const auto& group = static_cast<const CanvasGroup&>(*owned);
            if (group.enabled() && !group.interactable)
                return false;
        }
    }
    return true;
}

UIImage* Button::targetGraphic() const {
    return GetComponent<UIImage>();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable())
        return;
    pressed = true;
    ApplyPressScale();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed = false;
    RestoreScale();
}

void Button::Click() {
    if (IsInteractable())
        onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData&) {
    Click();
}

void Button::OnPointerEnter(const PointerEventData&) {
    if (pressed && IsInteractable())
        ApplyPressScale();
}

void Button::OnPointerExit(const PointerEventData&) {
    RestoreScale();
}

void Button::OnDisable() {
    pressed = false;
    RestoreScale();
}

void Button::ApplyPressScale() {
    // Without this guard a second call would save the shrunken scale as the resting one: 1 becomes
    // 0.95, then 0.9025, and RestoreScale would stop at 0.95.
    if (scaled)
        return;
    restScale = transform().localScale;
    transform().localScale = {restScale.x * PRESSED_SCALE, restScale.y * PRESSED_SCALE,
                              restScale.z};
    scaled = true;
}

void Button::RestoreScale() {
    if (!scaled)
        return;
    transform().localScale = restScale;
    scaled = false;
}

}  // namespace engine
