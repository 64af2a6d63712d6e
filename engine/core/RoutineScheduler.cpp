#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SlotTable.h"
#include "engine/core/internal/HookCaller.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Float frame times summed into the clock may land a hair short of an exact pause.
constexpr double TIME_TOLERANCE = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() { StopAll(); }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) return {};
    const std::uint32_t index = AcquireSlot(_slots, _freeSlots);
    Slot& slot = _slots[index];
    slot.coroutine = coroutine;
    slot.owner = &owner;
    slot.ownerHandle = owner.Handle();
    slot.inUse = true;
    slot.running = false;
    slot.stopRequested = false;
    _order.push_back(index);
    ++_activeCount;
    ++HookCaller::RoutineCount(owner);
    const RoutineHandle handle{index, slot.generation};
    Step(index, Time::FrameCount(), Time::TimeSinceStart());
    return handle;
}

void RoutineScheduler::Step(std::uint32_t index, std::int64_t frame, double time) {
    Slot* slot = &_slots[index];
    Routine::Handle coroutine = slot->coroutine;
    slot->running = true;
    coroutine.promise().waitKind = WaitKind::None;
    coroutine.resume();
    slot = &_slots[index];  // the step may have started routines and grown the table
    slot->running = false;
    auto& promise = coroutine.promise();
    if (promise.error) {
        std::string what = "unknown exception";
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            what = e.what();
        } catch (...) {
        }
        if (Object* owner = ObjectRegistry::Lookup(slot->ownerHandle)) {
            HookCaller::LogException(*static_cast<Component*>(owner), "routine", what.c_str());
        } else {
            Log::Exception("routine: " + what);
        }
        Free(index);
        return;
    }
    if (coroutine.done() || slot->stopRequested) {
        Free(index);
        return;
    }
    slot->waitFrame = frame;
    slot->waitUntil = time + promise.waitSeconds;
}

void RoutineScheduler::Free(std::uint32_t index) {
    Slot& slot = _slots[index];
    if (!slot.inUse) return;
    if (slot.running) {
        // Stopped from inside its own step: the frame is freed once the step has suspended.
        slot.stopRequested = true;
        return;
    }
    Routine::Handle coroutine = slot.coroutine;
    slot.coroutine = nullptr;
    slot.inUse = false;
    slot.owner = nullptr;
    ++slot.generation;
    // The slot is reused only after the next compaction, so that _order never names it twice.
    _pendingFree.push_back(index);
    --_activeCount;
    if (Object* owner = ObjectRegistry::Lookup(slot.ownerHandle)) --HookCaller::RoutineCount(*static_cast<Component*>(owner));
    coroutine.destroy();
}

RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) {
    if (!handle.IsValid() || handle.index >= _slots.size()) return nullptr;
    Slot& slot = _slots[handle.index];
    return slot.inUse && slot.generation == handle.generation ? &slot : nullptr;
}

const RoutineScheduler::Slot* RoutineScheduler::Find(RoutineHandle handle) const {
    return const_cast<RoutineScheduler*>(this)->Find(handle);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (Find(handle)) Free(handle.index);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const Slot* slot = Find(handle);
    return slot && !slot->stopRequested;
}

void RoutineScheduler::StopAllOf(const Component& owner) {
    if (HookCaller::RoutineCount(owner) == 0) return;
    const ObjectHandle ownerHandle = owner.Handle();
    for (std::uint32_t index : _order) {
        Slot& slot = _slots[index];
        if (slot.inUse && slot.ownerHandle == ownerHandle) Free(index);
    }
}

void RoutineScheduler::StopAll() {
    // A routine inside its step (one that loaded a scene) is freed once it suspends, like any stop
    // from inside a step; during a pass the pass itself compacts, as it walks _order by index.
    for (std::uint32_t index = 1; index < _slots.size(); ++index) Free(index);
    if (!_resuming) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(_order, [this](std::uint32_t index) { return !_slots[index].inUse; });
    _freeSlots.insert(_freeSlots.end(), _pendingFree.begin(), _pendingFree.end());
    _pendingFree.clear();
}

void RoutineScheduler::Resume(bool endOfFrame, std::int64_t frame, double time) {
    // Routines started during this pass are appended to _order; they already ran their first step.
    const std::size_t count = _order.size();
    _resuming = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t index = _order[i];
        Slot& slot = _slots[index];
        if (!slot.inUse || slot.running || slot.stopRequested) continue;
        const WaitKind waiting = slot.coroutine.promise().waitKind;
        bool due = false;
        if (endOfFrame) {
            due = waiting == WaitKind::EndOfFrame;
        } else if (waiting == WaitKind::NextFrame) {
            due = frame > slot.waitFrame;
        } else if (waiting == WaitKind::Seconds) {
            due = frame > slot.waitFrame && time + TIME_TOLERANCE >= slot.waitUntil;
        }
        if (!due) continue;
        if (!ObjectRegistry::IsAlive(slot.ownerHandle)) {
            Free(index);
            continue;
        }
        Step(index, frame, time);
    }
    _resuming = false;
    Compact();
}

void RoutineScheduler::ResumeTimed(std::int64_t frame, double time) { Resume(false, frame, time); }

void RoutineScheduler::ResumeEndOfFrame(std::int64_t frame) { Resume(true, frame, 0.0); }

}  // namespace engine
