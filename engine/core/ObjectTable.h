#pragma once
// The table of live objects: a slot per object, freed slots reused.
//
// Freeing an object bumps its slot's generation, so every handle to it tests as missing from then
// on: a constant-time read, no hashing, no lookup. The alternative, shared/weak pointers, would
// put ownership in the wrong place (the scene owns).
//
// One table per thread, shared by the engines of the thread, on purpose: a table names objects
// and holds nothing a run can see, and a reference must answer the same in every engine and
// outside them (an object made before its engine, a test reading an engine's objects). What is
// an engine's own, the numbering and the count of its objects, is in its context
// (EngineContext.h). Per engine, a reference would be tested against the wrong table whenever
// it crossed an engine, and could call a freed object alive.
#include <cstdint>

namespace engine {

class EngineContext;
class Object;

struct ObjectHandle {
    std::uint32_t index = 0;       // 0 never names an object
    std::uint32_t generation = 0;  // matches the slot's generation while the object lives
    bool operator==(const ObjectHandle&) const = default;
};

class ObjectTable {
public:
    // The table of the calling thread: plain storage, so that it needs no initialisation or
    // teardown, and a handle's test costs the loads a global table's would.
    static ObjectTable& OfThisThread() {
        thread_local constinit ObjectTable table;
        return table;
    }

    // `context`: the engine context the object belongs to, kept with its slot.
    ObjectHandle Add(Object* object, EngineContext& context);
    // Only an object's destructor removes its own slot, once.
    void Remove(ObjectHandle handle);
    bool IsAlive(ObjectHandle handle) const {
        return handle.index != 0 && handle.index < _size && _slots[handle.index].generation == handle.generation;
    }
    Object* Lookup(ObjectHandle handle) const { return IsAlive(handle) ? _slots[handle.index].object : nullptr; }
    // The context of a live object's handle.
    EngineContext& ContextOf(ObjectHandle handle) const { return *_slots[handle.index].context; }

private:
    // Kept here rather than in the object, whose first bytes are read by every pass of the frame.
    struct Slot {
        Object* object;
        std::uint32_t generation;
        EngineContext* context;
    };
    // Grown by hand and never freed: an object may be freed during the program's exit, after the
    // thread's own storage would be gone.
    Slot* _slots = nullptr;  // [0] is reserved once there is a first object
    std::uint32_t _size = 0;
    std::uint32_t _capacity = 0;
    std::uint32_t* _freeSlots = nullptr;
    std::uint32_t _freeCount = 0;
    std::uint32_t _freeCapacity = 0;
};

}  // namespace engine
