#include "engine/core/Object.h"

namespace engine {

Object::Object() : _handle(ObjectTable::OfThisThread().Add(this, EngineContext::Current())), _instanceId(OwningContext().ObjectMade()) {}

// Counted off its own context, whichever is current now (an engine's teardown, another's frame).
Object::~Object() {
    ObjectTable& table = ObjectTable::OfThisThread();
    table.ContextOf(_handle).ObjectFreed();
    table.Remove(_handle);
}

}  // namespace engine
