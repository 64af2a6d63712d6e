#include "engine/platform/HeadlessHost.h"

#include "engine/platform/HostLoop.h"

namespace engine {

std::int64_t HeadlessHost::Run(std::int64_t frames) { return HostLoop(_engine, *this).Run(frames); }

void HeadlessHost::CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) {
    // Events of frames already past (a script started late) are delivered now, in their order.
    while (_next < _script.size() && _script[_next].frame <= frame) events.push_back(_script[_next++].event);
}

}  // namespace engine
