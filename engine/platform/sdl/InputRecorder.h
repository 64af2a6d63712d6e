#pragma once
// Writes what a windowed session fed the engine as a script that a headless run replays to the
// same event log: the screen's size whenever it changes, each frame's real frame time, then the
// keys and the pointer events queued before it (a script's clicks as the press and release they
// became).
#include <cstdint>
#include <ostream>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/platform/PointerScript.h"

namespace engine::sdl {

class InputRecorder {
public:
    explicit InputRecorder(std::ostream& out);
    // `keys` in the order fed; their frames are taken as `frame`.
    void Record(std::int64_t frame, float frameTime, const std::vector<PointerEvent>& events,
                const std::vector<ScriptedKeyEvent>& keys = {});
    // The screen's size before frame `frame`; written when it differs from the last one written.
    void RecordScreen(std::int64_t frame, int width, int height);
    bool Failed() const { return !_out; }

private:
    std::ostream& _out;
    int _width = 0;  // the last size written; none yet
    int _height = 0;
};

}  // namespace engine::sdl
