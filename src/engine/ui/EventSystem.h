#pragma once

#include <array>

#include "engine/InputModule.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Scene;

// Routes the pointer to the UI. On a press it finds the top-most hit target
// (see RaycastUI) and, on that object or its nearest ancestor, the enabled
// component implementing each handler interface:
//   down           IPointerDownHandler at once (every one on that object);
//   drag           IDragHandler, from the move that passes DRAG_THRESHOLD (with
//                  IInitializePotentialDragHandler at the press, IBeginDragHandler
//                  and IEndDragHandler around it);
//   up / click     IPointerUpHandler at release; IPointerClickHandler when the
//                  release is over the handler that was pressed;
//   enter / exit   as the pointer crosses objects while pressed.
// Drag and up go to what was pressed even after the pointer has left it. When
// a drag starts on a different object than the pressed one (a list scrolled by
// a finger that began on one of its buttons), the press gets its up at once and
// no click follows.
class EventSystem : public InputModule {
public:
    static constexpr float DRAG_THRESHOLD = 10;  // reference px

    EventSystem() = default;
    ~EventSystem() override;

    // The first enabled event system of the active scene.
    static EventSystem* current();
    // The first enabled event system of `scene`.
    static EventSystem* CurrentIn(const Scene& scene);

    void ProcessPointer(const PointerEvent& event) override;
    // To the IScrollHandler on the top-most UI object under the wheel or its nearest ancestor.
    void ProcessScroll(const ScrollEvent& event) override;
    void OnDisable() override;

    GameObject* RaycastTop(Vec2 screen) const;
    bool IsPointerOverUI(Vec2 screen) const { return RaycastTop(screen) != nullptr; }
    bool IsPressActive() const { return pressActive; }
    bool IsDragging() const { return dragging; }

private:
    friend class IEventSystemHandler;
    enum Role { UP, CLICK, DRAG, ENTER, EXIT, ROLE_COUNT };

    void Press(Vec2 position);
    void Move(Vec2 position);
    // Ends the press; a release (not a cancel) may click.
    void EndPress(Vec2 position, bool released);
    void BeginDrag();
    void UpdateHover(GameObject* hit);
    void Hold(Role role, IEventSystemHandler* handler);
    void ReleaseAll();
    void Forget(IEventSystemHandler* handler);

    std::array<IEventSystemHandler*, ROLE_COUNT> held{};
    PointerEventData data;
    bool pressActive = false;
    bool dragging = false;
};

}  // namespace engine
