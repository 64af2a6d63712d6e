/*
 * Runs frames through a HostLoop built anew for each call, with this object as its host.
 */
#include "engine/platform/HeadlessHost.h"

#include "engine/platform/HostLoop.h"

namespace engine {

std::int64_t HeadlessHost::Run(std::int64_t frames) { return HostLoop(_engine, *this).Run(frames); }

void HeadlessHost::CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) { _feed.Take(frame, _engine, events); }

}  // namespace engine
