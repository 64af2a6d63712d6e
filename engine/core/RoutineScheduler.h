#pragma once
// Runs the routines of every component: resumes them when their waits are over and frees their
// frames once they end or are stopped.
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;

class RoutineScheduler {
public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAllOf(const Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t ActiveCount() const { return _activeCount; }

    // Frame passes: routines waiting for the next frame or for seconds, then end-of-frame waits.
    void ResumeTimed(std::int64_t frame, double time);
    void ResumeEndOfFrame(std::int64_t frame);
    void StopAll();

private:
    struct Slot {
        Routine::Handle coroutine;
        Component* owner = nullptr;
        ObjectHandle ownerHandle;
        std::uint32_t generation = 1;
        std::int64_t waitFrame = 0;  // frame in which the current wait began
        double waitUntil = 0.0;      // for seconds waits, scaled time
        bool inUse = false;
        bool running = false;        // inside a step right now
        bool stopRequested = false;  // stopped from inside its own step: freed once it suspends
    };

    void Step(std::uint32_t index, std::int64_t frame, double time);
    void Free(std::uint32_t index);
    void Resume(bool endOfFrame, std::int64_t frame, double time);
    void Compact();
    Slot* Find(RoutineHandle handle);
    const Slot* Find(RoutineHandle handle) const;

    std::vector<Slot> _slots{Slot{}};  // slot 0 is reserved
    std::vector<std::uint32_t> _freeSlots;
    std::vector<std::uint32_t> _order;  // slots in start order; freed ones are dropped lazily
    std::vector<std::uint32_t> _pendingFree;
    std::size_t _activeCount = 0;
    bool _resuming = false;  // inside a pass over _order
};

}  // namespace engine
