#include "engine/core/Object.h"

namespace engine {

ObjectHandle ObjectRegistry::Add(Object* object) {
    std::uint32_t index;
    if (!_freeSlots.empty()) {
        index = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.push_back(Slot{});
    }
    _slots[index].object = object;
    ++_liveCount;
    return {index, _slots[index].generation};
}

void ObjectRegistry::Remove(ObjectHandle handle) {
    if (!IsAlive(handle)) return;
    Slot& slot = _slots[handle.index];
    slot.object = nullptr;
    ++slot.generation;
    _freeSlots.push_back(handle.index);
    --_liveCount;
}

Object::Object() : _handle(ObjectRegistry::Add(this)), _instanceId(_nextInstanceId++) {}

Object::~Object() { ObjectRegistry::Remove(_handle); }

}  // namespace engine
