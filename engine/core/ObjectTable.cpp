#include "engine/core/ObjectTable.h"

#include "engine/core/Assert.h"
#include "engine/core/SlotTable.h"

namespace engine {

ObjectTable& ObjectTable::Make(ObjectTable*& table) {
    // Never freed: an object may be freed during the program's exit, after the thread's own
    // storage would be gone.
    table = new ObjectTable();
    return *table;
}

ObjectHandle ObjectTable::Add(Object* object) {
    const std::uint32_t index = AcquireSlot(_slots, _freeSlots);
    _slots[index].object = object;
    return {index, _slots[index].generation};
}

void ObjectTable::Remove(ObjectHandle handle) {
    RIPOSTE_ASSERT(IsAlive(handle), "an object's slot was removed twice, or on another thread");
    if (!IsAlive(handle)) return;
    Slot& slot = _slots[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    _freeSlots.push_back(handle.index);
}

}  // namespace engine
