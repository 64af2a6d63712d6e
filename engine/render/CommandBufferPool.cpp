/*
 * Lends out command buffers for reuse: one list owns them all, the other points to those not lent
 * out. Each is allocated on its own, so references stay valid when the owning list grows.
 */
#include "engine/render/CommandBufferPool.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace engine {

CommandBuffer& CommandBufferPool::Get() {
    CommandBuffer* buffer = nullptr;
    if (_free.empty()) {
        buffer = _all.emplace_back(std::make_unique<CommandBuffer>()).get();
    } else {
        buffer = _free.back();
        _free.pop_back();
    }
    // Cleared when lent, not when released.
    buffer->Clear();
    return *buffer;
}

void CommandBufferPool::Release(CommandBuffer& buffer) {
    RIPOSTE_ASSERT(std::any_of(_all.begin(), _all.end(), [&](const auto& b) { return b.get() == &buffer; }),
                   "the command buffer does not belong to this pool");
    RIPOSTE_ASSERT(std::find(_free.begin(), _free.end(), &buffer) == _free.end(), "the command buffer was given back twice");
    _free.push_back(&buffer);
}

}  // namespace engine
