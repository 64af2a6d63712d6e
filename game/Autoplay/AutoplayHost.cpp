#include "Autoplay/AutoplayHost.h"

#include "Autoplay/Autoplayer.h"

namespace Autoplay {

void AutoplayHost::CollectInput(std::int64_t frame, std::vector<engine::PointerEvent>& events) {
    // Before the frame, so that a level ending in it is counted in its own scene.
    _levelEnds.Follow();
    _inner.CollectInput(frame, events);
    if (_bot) _bot->Feed(events);
}

bool AutoplayHost::EndFrame() {
    const bool goOn = _inner.EndFrame();
    return goOn && !ReachedLevels();
}

}  // namespace Autoplay
