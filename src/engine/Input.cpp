/*
 * Collects input between frames and publishes it as one steady snapshot per frame. The Queue
 * methods fill pending buffers, BeginFrame moves them into the frame's state, and the static
 * accessors read that state from the running engine. Input queued after BeginFrame is seen in the
 * next frame.
 */
#include "engine/Input.h"

#include "engine/Engine.h"

namespace engine {

void Input::QueueKey(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    // Rejects COUNT and values outside the enum; a negative one becomes a huge size_t and fails
    // here too.
    if (i < KEY_COUNT)
        keysQueued[i] = true;
}

bool Input::KeyThisFrame(KeyCode key) const {
    const auto i = static_cast<size_t>(key);
    return i < KEY_COUNT && keysThisFrame[i];
}

bool Input::KeyByName(std::string_view name, KeyCode& out) {
    static constexpr std::pair<std::string_view, KeyCode> NAMES[] = {
        {"back", KeyCode::Escape}, {"escape", KeyCode::Escape},
        {"left", KeyCode::Left},   {"right", KeyCode::Right},
        {"up", KeyCode::Up},       {"down", KeyCode::Down},
        {"space", KeyCode::Space}, {"enter", KeyCode::Enter},
        {"tab", KeyCode::Tab},     {"1", KeyCode::Alpha1},
        {"2", KeyCode::Alpha2},    {"3", KeyCode::Alpha3},
        {"4", KeyCode::Alpha4},    {"p", KeyCode::P},
        {"h", KeyCode::H},         {"s", KeyCode::S},
        {"m", KeyCode::M}};
    for (const auto& [n, key] : NAMES) {
        if (n == name) {
            out = key;
            return true;
        }
    }
    // An unknown name leaves out untouched; matching is case-sensitive.
    return false;
}

void Input::BeginFrame() {
    frameEvents.swap(queued);
    queued.clear();
    frameScrolls.swap(queuedScrolls);
    queuedScrolls.clear();
    // These last one frame, while held carries over. A Down and an Up in the same frame leave held
    // false but set both flags, so a quick tap is not lost.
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
    // Several presses of one key before a frame count as one.
    keysThisFrame = keysQueued;
    keysQueued.fill(false);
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
    return Current().KeyThisFrame(key);
}

}  // namespace engine
