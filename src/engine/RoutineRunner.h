#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;
class GameObject;
struct TimeState;

// Runs the scene's routines. Stopping only marks a routine; its coroutine frame
// is destroyed at a safe point (never while it is executing), so a routine may
// stop itself, its owner's routines, or deactivate its own object.
class RoutineRunner {
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    ~RoutineRunner();

    RoutineHandle Start(Component* owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Component* owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    // Resumes every routine whose wait is over, in start order.
    void Tick(const TimeState& time);
    // Real microseconds until a routine is next due (0: next frame, NO_WAKE: none is
    // waiting on time). A routine waiting on another one follows that one.
    int64_t NextWakeMicros(const TimeState& time) const;
    // Destroys the frames of finished and stopped routines that are not executing.
    void Collect();
    void StopAndDestroyAll();

private:
    struct Entry {
        uint64_t id = 0;
        Component* owner = nullptr;
        Routine::Handle handle;
        bool stopped = false;
        bool executing = false;
    };
    bool IsDue(const Entry& e, const TimeState& time) const;
    void Resume(Entry& e);

    std::vector<std::unique_ptr<Entry>> entries;  // start order
    // Lookups that do not search: routine waits ask every frame.
    std::unordered_map<uint64_t, Entry*> byId;
    std::unordered_map<const Component*, std::vector<Entry*>> byOwner;
    uint64_t nextId = 1;
    int tickDepth = 0;
    // Routines finished or stopped since the last sweep (an upper bound: 0 means none).
    size_t ended = 0;
};

}  // namespace engine
