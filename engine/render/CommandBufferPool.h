#pragma once
// Command buffers lent to render passes and given back, so that a pass that records every frame
// makes no buffer of its own per frame. Buffers live as long as the pool.
#include <memory>
#include <vector>

#include "engine/render/CommandBuffer.h"

namespace engine {

class CommandBufferPool {
public:
    // An empty buffer: a returned one when there is one, else a new one.
    CommandBuffer& Get();
    // Gives `buffer` back; it must have come from this pool and not been given back since.
    void Release(CommandBuffer& buffer);

    // Buffers the pool has made (in use or not), and those lent out now.
    std::size_t CreatedCount() const { return _all.size(); }
    std::size_t InUseCount() const { return _all.size() - _free.size(); }

private:
    std::vector<std::unique_ptr<CommandBuffer>> _all;
    std::vector<CommandBuffer*> _free;
};

}  // namespace engine
