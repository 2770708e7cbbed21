#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class PointerPhase { Down, Move, Up };

// Positions are in the portrait reference frame (1080 x 1920), origin top-left, y down.
struct PointerEvent {
    PointerPhase phase;
    Vec2 position;
};

// A mouse wheel's turn over the point it was at: positive `lines` scroll the content up
// (towards its end), as a finger moving up would.
struct ScrollEvent {
    Vec2 position;
    float lines = 0;
};

// Escape is the platform back key. The rest are a desktop player's keys.
enum class KeyCode {
    Escape,
    Left,
    Right,
    Up,
    Down,
    Space,
    Enter,
    Tab,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    P,
    H,
    S,
    M,
    COUNT
};

// The first touch (the mouse stands in for it) and the keys. Backends queue
// events; the engine applies them at the start of each frame.
class Input {
public:
    void QueuePointer(PointerPhase phase, Vec2 position) { queued.push_back({phase, position}); }
    void QueueKey(KeyCode key);
    void QueueScroll(Vec2 position, float lines) { queuedScrolls.push_back({position, lines}); }

    // Called by the engine once per frame before any component runs.
    void BeginFrame();
    const std::vector<PointerEvent>& FrameEvents() const { return frameEvents; }
    const std::vector<ScrollEvent>& FrameScrolls() const { return frameScrolls; }

    bool PointerHeld() const { return held; }
    bool PointerPressedThisFrame() const { return pressedThisFrame; }
    bool PointerReleasedThisFrame() const { return releasedThisFrame; }
    Vec2 PointerPosition() const { return position; }
    bool BackPressedThisFrame() const { return KeyThisFrame(KeyCode::Escape); }
    bool KeyThisFrame(KeyCode key) const;

    // The script name of a key ("back", "left", "space", "1", "p", ...); false for no key.
    static bool KeyByName(std::string_view name, KeyCode& out);

    // Static access for game code, as the engine's input accessors.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static int touchCount();
    static bool GetKeyDown(KeyCode key);

private:
    std::vector<PointerEvent> queued;
    std::vector<PointerEvent> frameEvents;
    std::vector<ScrollEvent> queuedScrolls;
    std::vector<ScrollEvent> frameScrolls;
    static constexpr size_t KEY_COUNT = static_cast<size_t>(KeyCode::COUNT);
    std::array<bool, KEY_COUNT> keysQueued{};
    std::array<bool, KEY_COUNT> keysThisFrame{};
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
    Vec2 position;
};

}  // namespace engine
