#include "engine/Input.h"

#include "engine/Engine.h"

namespace engine {

void Input::QueueKey(KeyCode key) {
    if (key == KeyCode::Escape)
        backQueued = true;
}

void Input::BeginFrame() {
    frameEvents.swap(queued);
    queued.clear();
    pressedThisFrame = releasedThisFrame = false;
    for (const PointerEvent& e : frameEvents) {
        position = e.position;
        if (e.phase == PointerPhase::Down) {
            held = true;
            pressedThisFrame = true;
        } else if (e.phase == PointerPhase::Up) {
            held = false;
            releasedThisFrame = true;
        }
    }
    backThisFrame = backQueued;
    backQueued = false;
}

static const Input& Current() {
    return Engine::Get().input;
}

bool Input::GetMouseButton(int button) {
    return button == 0 && Current().held;
}
bool Input::GetMouseButtonDown(int button) {
    return button == 0 && Current().pressedThisFrame;
}
bool Input::GetMouseButtonUp(int button) {
    return button == 0 && Current().releasedThisFrame;
}
Vec2 Input::mousePosition() {
    return Current().position;
}
int Input::touchCount() {
    return Current().held ? 1 : 0;
}
bool Input::GetKeyDown(KeyCode key) {
    return key == KeyCode::Escape && Current().backThisFrame;
}

}  // namespace engine
