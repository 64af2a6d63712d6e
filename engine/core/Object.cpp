#include "engine/core/Object.h"

namespace engine {

Object::Object()
    : _context(&EngineContext::Current()), _handle(ObjectTable::OfThisThread().Add(this)), _instanceId(_context->ObjectMade()) {}

// Counted off its own context, whichever is current now (an engine's teardown, another's frame).
Object::~Object() {
    ObjectTable::OfThisThread().Remove(_handle);
    _context->ObjectFreed();
}

}  // namespace engine
