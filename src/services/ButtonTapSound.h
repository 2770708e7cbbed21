#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Button;
class Scene;
}  // namespace engine

namespace blendrix {

// Gives a button its tap sound and a light haptic tick, on the press rather than the
// release, so the click is heard the moment the finger lands. It takes only the press:
// the button beside it keeps its release and click. A button that cannot be pressed
// stays silent.
class ButtonTapSound : public engine::Component, public engine::IPointerDownHandler {
public:
    bool playSoundByDefault = true;
    bool vibrateByDefault = true;

    void OnPointerDown(const engine::PointerEventData& data) override;

    // The button's own, made with the defaults if it has none yet.
    static ButtonTapSound* Of(engine::Button& button);
    // Every button of the scene, shown or not, that has none yet gets one with the
    // defaults: a builder marks the buttons that sound their own way first.
    static void GiveEveryButton(engine::Scene& scene);
};

}  // namespace blendrix
