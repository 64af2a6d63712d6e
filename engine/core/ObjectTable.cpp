/*
 * Hands out the slots that handles point at and takes them back. Add prefers the slot freed last
 * and grows the array only when none is free; Remove bumps the slot's generation, so a later Add
 * there returns a handle no older copy equals.
 */
#include "engine/core/ObjectTable.h"

#include <cstdlib>
#include <new>

#include "engine/core/Assert.h"

namespace engine {

namespace {

// Room for at least one more element in an array grown by hand (doubling, from 64).
template <class T>
T* Grown(T* array, std::uint32_t& capacity) {
    const std::uint32_t larger = capacity == 0 ? 64 : capacity * 2;
    void* moved = std::realloc(array, sizeof(T) * larger);
    // On failure realloc leaves the old array in place and the capacity is still unchanged, so the
    // table stays usable after the throw.
    if (!moved) throw std::bad_alloc();
    capacity = larger;
    return static_cast<T*>(moved);
}

}  // namespace

ObjectHandle ObjectTable::Add(Object* object, EngineContext& context) {
    std::uint32_t index;
    if (_freeCount > 0) {
        index = _freeSlots[--_freeCount];
    } else {
        if (_size == 0) ++_size;  // slot 0 names nothing
        if (_size >= _capacity) _slots = Grown(_slots, _capacity);
        // The first Add ever gets index 1 with generation 1, and leaves _size at 2.
        index = _size++;
        _slots[index].generation = 1;
    }
    _slots[index].object = object;
    _slots[index].context = &context;
    return {index, _slots[index].generation};
}

void ObjectTable::Remove(ObjectHandle handle) {
    RIPOSTE_ASSERT(IsAlive(handle), "an object's slot was removed twice, or on another thread");
    if (!IsAlive(handle)) return;
    Slot& slot = _slots[handle.index];
    slot.object = nullptr;
    slot.context = nullptr;
    ++slot.generation;
    if (_freeCount >= _freeCapacity) _freeSlots = Grown(_freeSlots, _freeCapacity);
    _freeSlots[_freeCount++] = handle.index;
}

}  // namespace engine
