#pragma once
// Storage for routine frames. A routine that starts again and again (a patrol leg, a shot's
// wait) would otherwise take and free heap memory each time: freed frames are kept by size and
// handed out again, so a game whose routines have all run once allocates no more for them.
#include <cstddef>

namespace engine {

class RoutineFrames {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* frame, std::size_t size) noexcept;
    // Frames kept for reuse on this thread (for tests and measurements).
    static std::size_t KeptCount() noexcept;
};

}  // namespace engine
