#pragma once
// The loop every host runs: take the host's input for the coming frame, hand it to the engine's
// pointer input, run the frame over the host's real frame time, let the host finish the frame.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine {

class Engine;
class IHost;

class HostLoop {
public:
    HostLoop(Engine& engine, IHost& host) : _engine(engine), _host(host) {}

    // Runs frames until `frames` have run (no limit when empty) or the host ends the loop.
    // Returns the number of frames run.
    std::int64_t Run(std::optional<std::int64_t> frames);
    // One frame; false when the host ends the loop. For a host that cannot block in a loop of its
    // own (a browser page calls back once per animation frame).
    bool Step();

    // Called before each frame runs with everything it is fed: the pointer events of every host
    // (one host around another adds its own, as the bot's host does) and its frame time. A
    // recording made here holds all the frame's input, whoever made it.
    using FedListener = std::function<void(std::int64_t frame, float frameTime, const std::vector<PointerEvent>& events)>;
    void SetFedListener(FedListener listener) { _fed = std::move(listener); }

private:
    Engine& _engine;
    IHost& _host;
    std::vector<PointerEvent> _events;  // reused from frame to frame
    FedListener _fed;
};

}  // namespace engine
