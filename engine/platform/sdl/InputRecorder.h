#pragma once
// Writes what a windowed session fed the engine as a pointer script that a headless run replays
// to the same event log: each frame's real frame time, then the pointer events queued before it.
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine::sdl {

class InputRecorder {
public:
    explicit InputRecorder(std::ostream& out);
    void Record(std::int64_t frame, float frameTime, const std::vector<PointerEvent>& events);
    bool Failed() const { return !_out; }

private:
    std::ostream& _out;
};

}  // namespace engine::sdl
