#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

// Pointer handlers as plain slots, so scene builders wire a touch area without
// writing a component (the game's full-screen touch panel is one). Unlike a
// scroll view it reports every move from the first pixel unless
// useDragThreshold is set.
class PointerEvents : public Component,
                      public IPointerDownHandler,
                      public IPointerUpHandler,
                      public IPointerClickHandler,
                      public IInitializePotentialDragHandler,
                      public IDragHandler {
public:
    using Slot = std::function<void(const PointerEventData&)>;

    Slot onDown;
    Slot onDrag;
    Slot onUp;
    Slot onClick;
    bool useDragThreshold = false;

    void OnPointerDown(const PointerEventData& data) override { Fire(onDown, data); }
    void OnPointerUp(const PointerEventData& data) override { Fire(onUp, data); }
    void OnPointerClick(const PointerEventData& data) override { Fire(onClick, data); }
    void OnInitializePotentialDrag(PointerEventData& data) override {
        data.useDragThreshold = useDragThreshold;
    }
    void OnDrag(const PointerEventData& data) override { Fire(onDrag, data); }

private:
    // A copy runs, so a slot may reassign itself while it is called.
    static void Fire(const Slot& slot, const PointerEventData& data) {
        if (!slot)
            return;
        Slot call = slot;
        call(data);
    }
};

}  // namespace engine
