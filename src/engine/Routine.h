#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace engine {

// What a suspended routine waits for. Plain data: the awaiters below only copy
// values into it (g++ 12 mishandles awaiters with non-trivial state).
struct WaitSpec {
    enum class Kind : uint8_t { NextFrame, ScaledTime, RealTime, Predicate, Routine };
    static constexpr size_t PREDICATE_CAPACITY = 48;

    Kind kind = Kind::NextFrame;
    int64_t suspendFrame = 0;  // a wait never ends in the frame it began
    int64_t untilMicros = 0;
    uint64_t routineId = 0;
    bool (*predicate)(const void*) = nullptr;
    alignas(std::max_align_t) unsigned char predicateStorage[PREDICATE_CAPACITY] = {};
};

// Return type of a routine (a C++20 coroutine). Start it with
// Component::StartRoutine; it runs at once up to its first co_await.
// Never make a capturing lambda a coroutine: pass what it needs as parameters.
class Routine {
public:
    struct promise_type {
        WaitSpec wait;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle(other.handle) { other.handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    explicit Routine(Handle h) : handle(h) {}
    Handle handle;
};

// Identifies a started routine; stays valid (and answers "not running") after it ends.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

namespace detail {
void FillTimedWait(WaitSpec& spec, WaitSpec::Kind kind, float seconds);
void FillWait(WaitSpec& spec, WaitSpec::Kind kind);
}  // namespace detail

// Waits `seconds` of game time (frozen while the time scale is 0).
struct WaitForSeconds {
    float seconds;
    explicit WaitForSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::FillTimedWait(h.promise().wait, WaitSpec::Kind::ScaledTime, seconds);
    }
    void await_resume() const noexcept {}
};

// Waits `seconds` of real time, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds;
    explicit WaitForSecondsRealtime(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::FillTimedWait(h.promise().wait, WaitSpec::Kind::RealTime, seconds);
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame {
    NextFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::FillWait(h.promise().wait, WaitSpec::Kind::NextFrame);
    }
    void await_resume() const noexcept {}
};

// Waits until another routine has finished or was stopped.
struct WaitForRoutine {
    uint64_t id;
    explicit WaitForRoutine(RoutineHandle h) : id(h.id) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        detail::FillWait(h.promise().wait, WaitSpec::Kind::Routine);
        h.promise().wait.routineId = id;
    }
    void await_resume() const noexcept {}
};

// Waits until `pred()` is true, tested once per frame from the next frame on.
// The predicate must be trivially copyable: a plain function or a lambda that
// captures only pointers and numbers (`[this] { return ready; }`).
template <class F>
struct WaitUntil {
    static_assert(std::is_trivially_copyable_v<F>,
                  "WaitUntil predicate must be trivially copyable");
    static_assert(sizeof(F) <= WaitSpec::PREDICATE_CAPACITY, "WaitUntil predicate is too large");
    F pred;
    explicit WaitUntil(F f) : pred(f) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        WaitSpec& w = h.promise().wait;
        detail::FillWait(w, WaitSpec::Kind::Predicate);
        std::memcpy(w.predicateStorage, &pred, sizeof(F));
        w.predicate = [](const void* p) -> bool { return (*static_cast<const F*>(p))(); };
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
