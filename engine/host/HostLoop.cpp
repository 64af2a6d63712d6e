#include "engine/host/HostLoop.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/host/IHost.h"
#include "engine/input/PointerInput.h"

namespace engine {

std::int64_t HostLoop::Run(std::optional<std::int64_t> frames) {
    std::int64_t run = 0;
    while (!frames || run < *frames) {
        ++run;
        if (!Step()) break;
    }
    return run;
}

bool HostLoop::Step() {
    // The host's share of the frame (its input, the screen it sets) is the engine's too.
    const EngineContext::Scope entered(_engine.Context());
    const std::int64_t frame = Time::FrameCount() + 1;
    _events.clear();
    _host.CollectInput(frame, _events);
    // Looked up each frame: a scene may add or replace systems. Without pointer input the events
    // have nowhere to go and are dropped.
    if (PointerInput* pointers = _engine.GetSystem<PointerInput>()) {
        for (const PointerEvent& e : _events) pointers->Queue(e);
    }
    const float frameTime = _host.FrameTime(frame);
    if (_fed) _fed(frame, frameTime, _events);
    _engine.Frame(frameTime);
    return _host.EndFrame();
}

}  // namespace engine
