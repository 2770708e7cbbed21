#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class UIImage;

// A pressable control. Its target graphic, the UIImage on the same object, is
// what catches the pointer. While pressed it shrinks to PRESSED_SCALE (back on
// release or when the finger slides off, again when it slides back); onClick
// fires on a release over the same button.
class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    static constexpr float PRESSED_SCALE = 0.95f;

    bool interactable = true;
    // Where the keys' ring may come to rest when its screen opens. Off for a close, share or
    // outward link: a stray key never lands there, an arrow still reaches it on purpose.
    bool firstFocusable = true;
    UIEvent onClick;

    // Its own switch, enabled, and no enabled CanvasGroup above (or on it) says otherwise.
    bool IsInteractable() const;
    UIImage* targetGraphic() const;
    bool IsPressed() const { return pressed; }
    // The press feedback is on: the transform shows RestScale() * PRESSED_SCALE.
    bool PressScaleApplied() const { return scaled; }
    Vec3 RestScale() const { return restScale; }

    // A key's press: the click a release over the button would make.
    void Click();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnDisable() override;

private:
    void ApplyPressScale();
    void RestoreScale();

    bool pressed = false;
    bool scaled = false;
    Vec3 restScale{1, 1, 1};
};

}  // namespace engine
