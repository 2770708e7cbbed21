/*
 * Turns one pointer's down, move and up into handler calls on components, and passes scrolling to
 * the nearest handler. Press chooses the up, click and drag handlers and holds them, Move updates
 * the hover and may begin a drag, and EndPress makes the closing calls. Held handlers are raw
 * pointers, so each one points back to its holder, and its destructor has the holder forget it.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <typeindex>
#include <vector>

#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/TypeCast.h"
#include "engine/ui/UIRaycast.h"

namespace engine {

namespace {
Component* OwnerOf(IEventSystemHandler* handler) {
    // A cross-cast through the complete object; it gives null for a null handler or one that is
    // not a Component.
    return dynamic_cast<Component*>(handler);
}

bool Live(IEventSystemHandler* handler) {
    const Component* c = OwnerOf(handler);
    return c != nullptr && c->isActiveAndEnabled() && !c->gameObject().IsDestroyed();
}

// `handler` as interface I, when it may receive events now.
template <class I>
I* As(IEventSystemHandler* handler) {
    return handler != nullptr && Live(handler) ? dynamic_cast<I*>(handler) : nullptr;
}

// The first enabled component implementing I on `from` or its nearest ancestor.
template <class I>
I* NearestHandler(GameObject* from) {
    for (Transform* t = from ? &from->transform() : nullptr; t != nullptr; t = t->parent()) {
        for (const auto& owned : t->gameObject().components()) {
            // A disabled handler is passed over and the search goes on upwards. A Button with
            // `interactable` off is still enabled, so it is found here and keeps the event from
            // its ancestors.
            if (!owned->isActiveAndEnabled())
                continue;
            if (auto* handler = CachedCast<I>(owned.get()))
                return handler;
        }
    }
    return nullptr;
}

template <class I>
IEventSystemHandler* Base(I* handler) {
    return handler;  // null stays null
}
}  // namespace

IEventSystemHandler::~IEventSystemHandler() {
    if (holder != nullptr)
        holder->Forget(this);
}

EventSystem::~EventSystem() {
    // Clears the back pointers, so that handlers outliving this system don't call Forget on a
    // destroyed object.
    ReleaseAll();
}

EventSystem* EventSystem::CurrentIn(const Scene& scene) {
    const std::type_index key = typeid(EventSystem);
    auto* cached = static_cast<EventSystem*>(scene.CachedSingleton(key));
    // The cached system stays current while it is active and enabled, even if others are enabled
    // too; only when it drops out is a successor searched for.
    if (cached != nullptr && cached->isActiveAndEnabled())
        return cached;
    std::vector<EventSystem*> all;
    scene.FindObjectsOfType(all);
    for (EventSystem* es : all) {
        if (es->enabled()) {
            const_cast<Scene&>(scene).CacheSingleton(key, es);
            return es;
        }
    }
    return nullptr;
}

EventSystem* EventSystem::current() {
    Engine* engine = Engine::TryGet();
    if (engine == nullptr || engine->activeScene() == nullptr)
        return nullptr;
    return CurrentIn(*engine->activeScene());
}

GameObject* EventSystem::RaycastTop(Vec2 screen) const {
    return RaycastUI(gameObject().scene(), screen);
}

void EventSystem::ProcessPointer(const PointerEvent& event) {
    if (CurrentIn(gameObject().scene()) != this) {
        // A second event system stands by without holding anything.
        ReleaseAll();
        pressActive = dragging = false;
        return;
    }
    switch (event.phase) {
        case PointerPhase::Down:
            Press(event.position);
            break;
        case PointerPhase::Move:
            Move(event.position);
            break;
        case PointerPhase::Up:
            // The press may already have been ended, for instance by OnDisable; a late Up must not
            // end it twice.
            if (pressActive)
                EndPress(event.position, true);
            break;
    }
}

void EventSystem::ProcessScroll(const ScrollEvent& event) {
    if (CurrentIn(gameObject().scene()) != this || !std::isfinite(event.lines))
        return;
    if (IScrollHandler* handler = NearestHandler<IScrollHandler>(RaycastTop(event.position)))
        handler->OnScroll({event.position, event.lines});
}

void EventSystem::OnDisable() {
    // Ends the press as not released: handlers get their up and exit calls, but no click.
    if (pressActive)
        EndPress(data.position, false);
}

void EventSystem::Press(Vec2 position) {
    if (pressActive)
        EndPress(data.position, false);  // the release of the last press never came
    pressActive = true;
    dragging = false;
    data = PointerEventData{};
    data.position = data.pressPosition = position;
    GameObject* hit = RaycastTop(position);
    data.hit = hit;
    UpdateHover(hit);
    // The three roles are looked up separately and may land on different objects, such as a button
    // for the click and an ancestor for the drag.
    Hold(UP, Base(NearestHandler<IPointerUpHandler>(hit)));
    Hold(CLICK, Base(NearestHandler<IPointerClickHandler>(hit)));
    Hold(DRAG, Base(NearestHandler<IDragHandler>(hit)));
    if (auto* potential = As<IInitializePotentialDragHandler>(held[DRAG]))
        potential->OnInitializePotentialDrag(data);
    // Every down handler on that object hears the press (a button and its tap sound).
    if (auto* down = NearestHandler<IPointerDownHandler>(hit)) {
        GameObject& holder = OwnerOf(down)->gameObject();
        // The handlers are gathered first because a callback may change the component list being
        // iterated. Live() is asked again before each call, since an earlier handler may have
        // disabled a later one.
        std::vector<IPointerDownHandler*> all;
        for (const auto& owned : holder.components()) {
            if (auto* h = CachedCast<IPointerDownHandler>(owned.get());
                h != nullptr && owned->isActiveAndEnabled())
                all.push_back(h);
        }
        for (IPointerDownHandler* h : all) {
            if (Live(h))
                h->OnPointerDown(data);
        }
    }
}

void EventSystem::Move(Vec2 position) {
    if (!pressActive)
        return;
    // The delta needs the old position, so it is taken before the overwrite: from x 100 to 112
    // gives 12.
    data.delta = position - data.position;
    data.position = position;
    data.hit = RaycastTop(position);
    UpdateHover(data.hit);
    if (!pressActive)
        return;  // a hover callback switched the event system off
    // The threshold measures the distance from the press point, not the path travelled: 4 units
    // out and 4 back count as 0.
    if (!dragging && held[DRAG] != nullptr &&
        (!data.useDragThreshold || (position - data.pressPosition).Length() >= DRAG_THRESHOLD))
        BeginDrag();
    // Not an else: the move that begins a drag also delivers the first OnDrag. The flag is read
    // again because a callback in BeginDrag may have ended the press.
    if (dragging) {
        if (auto* drag = As<IDragHandler>(held[DRAG]))
            drag->OnDrag(data);
    }
}

void EventSystem::BeginDrag() {
    dragging = true;
    data.dragging = true;
    IEventSystemHandler* press = held[CLICK] != nullptr ? held[CLICK] : held[UP];
    Component* dragOwner = OwnerOf(held[DRAG]);
    Component* pressOwner = OwnerOf(press);
    // When the drag belongs to another object than the press, the press is called off: its handler
    // gets the up call now and no click later. On the same object both go on, and a click can
    // still follow the drag.
    if (pressOwner != nullptr && dragOwner != nullptr &&
        &pressOwner->gameObject() != &dragOwner->gameObject()) {
        IEventSystemHandler* up = held[UP];
        // Released before the callback, so that EndPress can't send a second up call.
        Hold(UP, nullptr);
        Hold(CLICK, nullptr);
        // Still alive: destruction waits for the end of the frame.
        if (auto* handler = As<IPointerUpHandler>(up))
            handler->OnPointerUp(data);
    }
    if (auto* begin = As<IBeginDragHandler>(held[DRAG]))
        begin->OnBeginDrag(data);
}

void EventSystem::EndPress(Vec2 position, bool released) {
    data.delta = position - data.position;
    data.position = position;
    const bool silent = gameObject().IsDestroyed();  // the scene is going away
    GameObject* hit = released ? RaycastTop(position) : nullptr;
    data.hit = hit;
    IEventSystemHandler* up = held[UP];
    IEventSystemHandler* click = held[CLICK];
    IEventSystemHandler* drag = held[DRAG];
    IEventSystemHandler* exit = held[EXIT];
    const bool wasDragging = dragging;
    // State is cleared before any callback runs. A handler that disables this system re-enters
    // through OnDisable, which then finds no active press and does nothing.
    ReleaseAll();
    pressActive = dragging = false;
    if (silent)
        return;
    // The handlers stay alive to the end of the frame, so the copies are safe.
    if (auto* handler = As<IPointerUpHandler>(up))
        handler->OnPointerUp(data);
    if (auto* handler = As<IPointerClickHandler>(click)) {
        // Handlers are compared, not hit objects: pressing a button's label and releasing on its
        // background still clicks. As() checks again here, so an up callback that disabled the
        // click handler prevents the click.
        if (released && NearestHandler<IPointerClickHandler>(hit) == handler)
            handler->OnPointerClick(data);
    }
    if (wasDragging) {
        if (auto* handler = As<IEndDragHandler>(drag))
            handler->OnEndDrag(data);
    }
    // Hover is followed only during a press, so the release ends it even with the pointer still
    // over the object.
    if (auto* handler = As<IPointerExitHandler>(exit))
        handler->OnPointerExit(data);
}

void EventSystem::UpdateHover(GameObject* hit) {
    IEventSystemHandler* exitNow = Base(NearestHandler<IPointerExitHandler>(hit));
    IEventSystemHandler* exitBefore = held[EXIT];
    // Moving between children that resolve to the same handler sends nothing. The new handler is
    // stored before the old one's exit call, so state is current if that callback comes back here.
    if (exitNow != exitBefore) {
        Hold(EXIT, exitNow);
        if (auto* handler = As<IPointerExitHandler>(exitBefore))
            handler->OnPointerExit(data);
    }
    IPointerEnterHandler* enter = NearestHandler<IPointerEnterHandler>(hit);
    if (Base(enter) != held[ENTER]) {
        Hold(ENTER, Base(enter));
        if (enter != nullptr)
            enter->OnPointerEnter(data);
    }
}

void EventSystem::Hold(Role role, IEventSystemHandler* handler) {
    IEventSystemHandler* before = held[role];
    if (before == handler)
        return;
    held[role] = handler;
    if (handler != nullptr)
        handler->holder = this;
    // A handler may fill several roles, so its back pointer is cleared only when the last role
    // lets go, and only if it still names this system.
    if (before != nullptr && before->holder == this &&
        std::find(held.begin(), held.end(), before) == held.end())
        before->holder = nullptr;
}

void EventSystem::ReleaseAll() {
    // Makes no handler calls; EndPress copies the handlers it has yet to notify before coming
    // here.
    for (int r = 0; r < ROLE_COUNT; ++r)
        Hold(static_cast<Role>(r), nullptr);
}

void EventSystem::Forget(IEventSystemHandler* handler) {
    // Runs from the handler's destructor, so it only compares and clears pointers, in every role,
    // and never uses the handler itself.
    for (IEventSystemHandler*& h : held) {
        if (h == handler)
            h = nullptr;
    }
}

}  // namespace engine
