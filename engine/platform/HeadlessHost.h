#pragma once
// Runs the engine without a window: every frame advances the clock by a fixed real frame time
// (however long it takes to compute; a headless run goes as fast as it can) and the random numbers
// are seeded by the caller, so the same input gives the same run, event for event. Input comes
// from a script of pointer events.
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/platform/IHost.h"
#include "engine/platform/PointerScript.h"

namespace engine {

class Engine;

class HeadlessHost : public IHost {
public:
    static constexpr float DEFAULT_FRAME_TIME = 1.0f / 60.0f;

    explicit HeadlessHost(Engine& engine, float frameTime = DEFAULT_FRAME_TIME) : _engine(engine), _frameTime(frameTime) {}

    // Events in frame order, as PointerScript::Parse gives them.
    void SetScript(std::vector<ScriptedPointerEvent> script) {
        _script = std::move(script);
        _next = 0;
    }

    // Real frame times of given frames (a recorded windowed run); the others take the fixed one.
    void SetFrameTimes(const std::vector<ScriptedFrameTime>& frameTimes) {
        for (const ScriptedFrameTime& t : frameTimes) _frameTimes[t.frame] = t.seconds;
    }

    // Runs `frames` frames through the shared host loop; returns the number run.
    std::int64_t Run(std::int64_t frames);

    void CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) override;
    float FrameTime(std::int64_t frame) override {
        const auto recorded = _frameTimes.find(frame);
        return recorded != _frameTimes.end() ? recorded->second : _frameTime;
    }
    bool EndFrame() override { return true; }

private:
    Engine& _engine;
    float _frameTime;
    std::vector<ScriptedPointerEvent> _script;
    std::size_t _next = 0;
    std::unordered_map<std::int64_t, float> _frameTimes;
};

}  // namespace engine
