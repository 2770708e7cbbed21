#pragma once

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace blendrix {

// Gives a button its tap sound and a light haptic tick, on the press rather than the
// release, so the click is heard the moment the finger lands. It takes only the press:
// the button beside it keeps its release and click.
class ButtonTapSound : public engine::Component, public engine::IPointerDownHandler {
public:
    bool playSoundByDefault = true;
    bool vibrateByDefault = true;

    void OnPointerDown(const engine::PointerEventData& data) override;
};

}  // namespace blendrix
