/*
 * Keeps coroutines suspended between frames and resumes each one when its wait is over. Start
 * takes over a coroutine frame and runs it to its first wait; after that, Tick asks IsDue about
 * each entry and resumes the ones that are due. Stop and StopAll only set a mark and raise
 * `ended`, which lets Collect skip its sweep while nothing is over. A wait is stamped from the
 * engine's clock when it is filled in and later compared with the TimeState given to Tick, so both
 * must be the same clock.
 */
#include "engine/RoutineRunner.h"

#include <algorithm>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {

// Swallowing the exception here keeps it from coming out of resume(), where it would end the whole
// Tick.
void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("A routine threw an exception; it was stopped");
}

// The frame held so far is destroyed first, as this object is its only owner; the self-check keeps
// `a = std::move(a)` from destroying the frame it should keep.
Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle)
            handle.destroy();
        handle = other.handle;
        other.handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle)
        handle.destroy();
}

namespace detail {
void FillWait(WaitSpec& spec, WaitSpec::Kind kind) {
    spec.kind = kind;
    spec.suspendFrame = Engine::Get().time.frameCount;
}

// Zero or negative seconds give a deadline of now, which IsDue still holds back until the next
// frame. Example: 0.5 s asked at 2,000,000 gives 2,500,000.
void FillTimedWait(WaitSpec& spec, WaitSpec::Kind kind, float seconds) {
    FillWait(spec, kind);
    const TimeState& t = Engine::Get().time;
    const int64_t base = kind == WaitSpec::Kind::ScaledTime ? t.scaledMicros : t.unscaledMicros;
    spec.untilMicros = base + (seconds > 0 ? SecondsToMicros(seconds) : 0);
}
}  // namespace detail

RoutineRunner::~RoutineRunner() {
    StopAndDestroyAll();
}

RoutineHandle RoutineRunner::Start(Component* owner, Routine routine) {
    // From here on the frame belongs to this function, so a path that does not store it in an
    // entry must destroy it.
    Routine::Handle h = routine.Release();
    if (!h)
        return {};
    if (owner != nullptr && !owner->gameObject().activeInHierarchy()) {
        Log::Warning("Routine not started: object \"" + owner->gameObject().name +
                     "\" is inactive");
        h.destroy();
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = nextId++;
    entry->owner = owner;
    entry->handle = h;
    // The entry lives on the heap, so this reference and the pointers in both maps stay valid when
    // `entries` grows, even if the routine starts others while it runs below.
    Entry& e = *entry;
    const RoutineHandle result{e.id};
    byId[e.id] = &e;
    byOwner[owner].push_back(&e);
    entries.push_back(std::move(entry));
    Resume(e);  // synchronous up to the first wait
    return result;
}

// `executing` keeps Collect from destroying the frame while its code is on the stack, and keeps a
// nested Tick from resuming it a second time.
void RoutineRunner::Resume(Entry& e) {
    e.executing = true;
    e.handle.resume();
    e.executing = false;
    if (e.handle.done())
        ++ended;
}

void RoutineRunner::Stop(RoutineHandle handle) {
    if (!handle)
        return;
    const auto it = byId.find(handle.id);
    if (it != byId.end()) {
        it->second->stopped = true;
        // A routine stopped twice, or stopped after it finished, is counted again; `ended` only
        // has to be non-zero when there is something to sweep.
        ++ended;
    }
}

void RoutineRunner::StopAll(const Component* owner) {
    const auto it = byOwner.find(owner);
    if (it == byOwner.end())
        return;
    for (Entry* e : it->second)
        e->stopped = true;
    ended += it->second.size();
}

// An id that was already swept is no longer in `byId` and reads as not running, the same as a
// finished one.
bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    const auto it = byId.find(handle.id);
    return it != byId.end() && !it->second->stopped && !it->second->handle.done();
}

size_t RoutineRunner::RunningCount() const {
    return static_cast<size_t>(std::count_if(entries.begin(), entries.end(), [](const auto& e) {
        return !e->stopped && !e->handle.done();
    }));
}

bool RoutineRunner::IsDue(const Entry& e, const TimeState& time) const {
    const WaitSpec& w = e.handle.promise().wait;
    // Holds a routine for at least one frame: one that suspends during Update of frame 10 is
    // passed over by the Tick of frame 10 and is first tested in frame 11.
    if (time.frameCount <= w.suspendFrame)
        return false;
    switch (w.kind) {
        case WaitSpec::Kind::NextFrame:
            return true;
        case WaitSpec::Kind::ScaledTime:
            return time.scaledMicros >= w.untilMicros;
        case WaitSpec::Kind::RealTime:
            return time.unscaledMicros >= w.untilMicros;
        case WaitSpec::Kind::Predicate:
            return w.predicate == nullptr || w.predicate(w.predicateStorage);
        case WaitSpec::Kind::Routine:
            // The awaited routine is looked up at this entry's turn. If it comes later in
            // `entries` and ends in this Tick, the waiting one resumes in the next.
            return !IsRunning(RoutineHandle{w.routineId});
    }
    return true;
}

int64_t RoutineRunner::NextWakeMicros(const TimeState& time) const {
    int64_t next = NO_WAKE;
    for (const auto& entry : entries) {
        const Entry& e = *entry;
        if (e.stopped || e.handle.done())
            continue;
        const WaitSpec& w = e.handle.promise().wait;
        switch (w.kind) {
            case WaitSpec::Kind::NextFrame:
            case WaitSpec::Kind::Predicate:  // tested every frame
                return 0;
            case WaitSpec::Kind::ScaledTime:
                // Already over (time frozen or not): due in the next frame.
                next = std::min(next,
                                w.untilMicros <= time.scaledMicros
                                    ? 0
                                    : time.ScaledToRealMicros(w.untilMicros - time.scaledMicros));
                break;
            case WaitSpec::Kind::RealTime:
                // A deadline already passed would give a negative time, so it is raised to 0, the
                // next frame.
                next = std::min(next, std::max<int64_t>(w.untilMicros - time.unscaledMicros, 0));
                break;
            case WaitSpec::Kind::Routine:
                // While the awaited routine still runs, its own entry supplies the wake-up time,
                // so nothing is added here.
                if (!IsRunning(RoutineHandle{w.routineId}))
                    return 0;
                break;
        }
        if (next == 0)
            return 0;
    }
    return next;
}

void RoutineRunner::Tick(const TimeState& time) {
    ++tickDepth;
    // Routines started during this loop are appended and wait for a later frame.
    const size_t count = entries.size();
    // Indexing rather than iterators, because a resumed routine may append to `entries`;
    // `tickDepth` holds off Collect, so no index shifts during the loop.
    for (size_t i = 0; i < count; ++i) {
        Entry& e = *entries[i];
        if (e.stopped || e.executing || e.handle.done())
            continue;
        if (IsDue(e, time))
            Resume(e);
    }
    --tickDepth;
    Collect();
}

void RoutineRunner::Collect() {
    // Most frames end no routine: nothing to sweep.
    if (tickDepth > 0 || ended == 0)
        return;
    std::vector<std::unique_ptr<Entry>> dead;
    size_t stillEnded = 0;  // over, but executing: swept by a later call
    // A partition, unlike a remove, leaves the ended entries intact at the tail so they can be
    // moved out, and being stable it keeps the rest in start order.
    auto keep = std::stable_partition(entries.begin(), entries.end(), [&](const auto& e) {
        const bool over = e->stopped || e->handle.done();
        if (over && e->executing)
            ++stillEnded;
        return e->executing || !over;
    });
    // Set before any frame is destroyed, so that stops made by those destructors are counted for
    // the next sweep.
    ended = stillEnded;
    std::move(keep, entries.end(), std::back_inserter(dead));
    entries.erase(keep, entries.end());
    // Both maps forget the dead entries before their frames go, so a destructor that stops one of
    // these ids finds nothing.
    for (const auto& e : dead) {
        byId.erase(e->id);
        const auto owned = byOwner.find(e->owner);
        if (owned != byOwner.end()) {
            std::erase(owned->second, e.get());
            if (owned->second.empty())
                byOwner.erase(owned);
        }
    }
    // Destroying a frame runs its locals' destructors, which may stop other routines.
    for (auto& e : dead)
        e->handle.destroy();
}

void RoutineRunner::StopAndDestroyAll() {
    for (auto& e : entries)
        e->stopped = true;
    ended += entries.size();
    Collect();
}

}  // namespace engine
