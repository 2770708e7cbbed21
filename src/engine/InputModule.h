#pragma once

#include "engine/Component.h"
#include "engine/Input.h"

namespace engine {

// A component that receives this frame's pointer and wheel events before any Update runs
// (the UI event system is one).
class InputModule : public Component {
public:
    virtual void ProcessPointer(const PointerEvent& event) = 0;
    virtual void ProcessScroll(const ScrollEvent& /*event*/) {}
};

}  // namespace engine
