#pragma once
// Runs the engine without a window: a fixed real frame time and seeded random numbers, so that
// the same input gives the same run, event for event. Input comes from a script of pointer events.
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "engine/core/MathTypes.h"

namespace engine {

class Engine;

struct ScriptedPointerEvent {
    enum class Kind { Down, Move, Up };
    std::int64_t frame = 0;  // queued before this frame runs (frames count from 1)
    Kind kind = Kind::Down;
    int pointerId = 0;
    Vec2 position;
};

class HeadlessHost {
public:
    static constexpr float DEFAULT_FRAME_TIME = 1.0f / 60.0f;

    explicit HeadlessHost(Engine& engine, float frameTime = DEFAULT_FRAME_TIME) : _engine(engine), _frameTime(frameTime) {}

    // Script lines: "<frame> down|move|up <pointer> <x> <y>"; "#" starts a comment.
    // Throws std::runtime_error naming the line of a malformed entry.
    static std::vector<ScriptedPointerEvent> ParseScript(std::istream& in, const std::string& sourceName);
    void SetScript(std::vector<ScriptedPointerEvent> script) { _script = std::move(script); }

    // Runs `frames` frames.
    void Run(std::int64_t frames);

private:
    Engine& _engine;
    float _frameTime;
    std::vector<ScriptedPointerEvent> _script;
    std::size_t _next = 0;
};

}  // namespace engine
