/*
 * Ties an object's lifetime to its slot: construction takes a slot and the next instance id, and
 * destruction releases the slot for reuse under a new generation.
 */
#include "engine/core/Object.h"

#include "engine/core/SlotTable.h"

namespace engine {

ObjectHandle ObjectRegistry::Add(Object* object) {
    const std::uint32_t index = AcquireSlot(_slots, _freeSlots);
    _slots[index].object = object;
    ++_liveCount;
    return {index, _slots[index].generation};
}

void ObjectRegistry::Remove(ObjectHandle handle) {
    // Only an object's destructor removes its own slot, once.
    RIPOSTE_ASSERT(IsAlive(handle), "an object's slot was removed twice");
    if (!IsAlive(handle)) return;
    Slot& slot = _slots[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    _freeSlots.push_back(handle.index);
    --_liveCount;
}

// The handle tests as alive before derived constructors have run, so a Lookup during construction
// reaches a partly built object.
Object::Object() : _handle(ObjectRegistry::Add(this)), _instanceId(_nextInstanceId++) {}

Object::~Object() { ObjectRegistry::Remove(_handle); }

}  // namespace engine
