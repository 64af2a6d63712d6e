#pragma once
#include <cstdint>

namespace engine {

// Names a tween or sequence of one tween system. Stale once it has ended: the record's
// generation has moved on, so a kept handle can never reach a later tween in the same slot.
struct TweenId {
    std::uint32_t index = 0;  // 0 names nothing
    std::uint32_t generation = 0;
    std::uint32_t system = 0;  // the serial number of the system that made it
};

}  // namespace engine
