#pragma once

#include "engine/Math.h"

namespace engine {

class EventSystem;
class GameObject;

// What a pointer handler is told. Positions are in the reference frame, y down.
struct PointerEventData {
    Vec2 position;
    Vec2 delta;                 // since the previous event of this press
    Vec2 pressPosition;         // where the press began
    GameObject* hit = nullptr;  // top-most UI object under the pointer now, if any
    bool dragging = false;
    // A potential-drag handler may turn this off to get every move at once.
    bool useDragThreshold = true;
};

// A wheel turned over the object: positive `lines` scroll towards the end of a list.
struct ScrollEventData {
    Vec2 position;
    float lines = 0;
};

// Common base of the handler interfaces. The event system holds handlers across
// frames; a handler destroyed meanwhile takes itself off its list here.
class IEventSystemHandler {
public:
    IEventSystemHandler() = default;
    IEventSystemHandler(const IEventSystemHandler&) = delete;
    IEventSystemHandler& operator=(const IEventSystemHandler&) = delete;
    virtual ~IEventSystemHandler();

private:
    friend class EventSystem;
    EventSystem* holder = nullptr;
};

// The components implementing these on the pressed object or its nearest
// ancestors receive the press; see EventSystem for who gets what.
class IPointerDownHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};

// Released over the same handler that was pressed.
class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// While a press lasts, the pointer entering or leaving the object.
class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(const PointerEventData& data) = 0;
};

class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(const PointerEventData& data) = 0;
};

// At the press, to the drag handler that would get the drag.
class IInitializePotentialDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};

class IBeginDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnBeginDrag(const PointerEventData& data) = 0;
};

class IDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDrag(const PointerEventData& data) = 0;
};

class IEndDragHandler : public virtual IEventSystemHandler {
public:
    virtual void OnEndDrag(const PointerEventData& data) = 0;
};

// The wheel, to the nearest handler under the pointer (not to what a press holds).
class IScrollHandler : public virtual IEventSystemHandler {
public:
    virtual void OnScroll(const ScrollEventData& data) = 0;
};

}  // namespace engine
