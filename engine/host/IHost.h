#pragma once
// What differs between hosts (headless, a window, a browser page), as the shared host loop sees it.
#include <cstdint>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine {

class IHost {
public:
    virtual ~IHost() = default;
    // Appends the pointer events that arrived before frame `frame` runs (frames count from 1).
    virtual void CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) = 0;
    // The real time, in seconds, that frame `frame` covers: measured by a window, fixed headless.
    virtual float FrameTime(std::int64_t frame) = 0;
    // After each frame (a window presents it and waits for its next one). False ends the loop,
    // as when the window is closed.
    virtual bool EndFrame() = 0;
};

}  // namespace engine
