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
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Object;

struct ObjectHandle {
    std::uint32_t index = 0;       // 0 never names an object
    std::uint32_t generation = 0;  // matches the slot's generation while the object lives
    bool operator==(const ObjectHandle&) const = default;
};

class ObjectTable {
public:
    // The table of the calling thread.
    static ObjectTable& OfThisThread() {
        thread_local ObjectTable* table = nullptr;  // constant-initialised: a plain thread-local read
        return table ? *table : Make(table);
    }

    ObjectHandle Add(Object* object);
    // Only an object's destructor removes its own slot, once.
    void Remove(ObjectHandle handle);
    bool IsAlive(ObjectHandle handle) const {
        return handle.index != 0 && handle.index < _slots.size() && _slots[handle.index].generation == handle.generation;
    }
    Object* Lookup(ObjectHandle handle) const { return IsAlive(handle) ? _slots[handle.index].object : nullptr; }

private:
    static ObjectTable& Make(ObjectTable*& table);

    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    std::vector<Slot> _slots{Slot{}};  // slot 0 is reserved
    std::vector<std::uint32_t> _freeSlots;
};

}  // namespace engine
