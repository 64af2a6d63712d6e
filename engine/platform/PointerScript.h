#pragma once
// A script of pointer events for a headless run, one event per line:
//   <frame> down|move|up <pointer> <x> <y>      ("#" starts a comment)
// The event is queued before that frame runs (frames count from 1). A recorded windowed run also
// gives each frame's real frame time, so that the replay runs the same frames:
//   <frame> time <seconds>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/PointerEvent.h"

namespace engine {

struct ScriptedPointerEvent {
    std::int64_t frame = 0;  // queued before this frame runs (frames count from 1)
    PointerEvent event;
};

// A malformed script; the message names the source and the line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ScriptedFrameTime {
    std::int64_t frame = 0;
    float seconds = 0.0f;  // greater than 0
};

class PointerScript {
public:
    // The events in frame order (events of one frame keep their order). Frame times go to
    // `frameTimes` when given, else they are checked and left out. Throws ScriptError.
    static std::vector<ScriptedPointerEvent> Parse(std::string_view text, const std::string& sourceName,
                                                   std::vector<ScriptedFrameTime>* frameTimes = nullptr);
};

}  // namespace engine
