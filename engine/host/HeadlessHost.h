#pragma once
// Runs the engine without a window: every frame advances the clock by a fixed real frame time
// (however long it takes to compute; a headless run goes as fast as it can) and the random numbers
// are seeded by the caller, so the same input gives the same run, event for event. Input comes
// from a script (pointer events, keys, clicks).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/host/IHost.h"
#include "engine/host/PointerScript.h"
#include "engine/host/ScriptFeed.h"

namespace engine {

class Engine;

class HeadlessHost : public IHost {
public:
    static constexpr float DEFAULT_FRAME_TIME = 1.0f / 60.0f;

    explicit HeadlessHost(Engine& engine, float frameTime = DEFAULT_FRAME_TIME) : _engine(engine), _frameTime(frameTime) {}

    // Events in frame order, as PointerScript::Parse gives them.
    void SetScript(std::vector<ScriptedPointerEvent> script) {
        InputScript whole;
        whole.pointers = std::move(script);
        SetScript(std::move(whole));
    }
    // Pointer events, keys and clicks; keys go to the engine's keyboard polling before their frame.
    // A recorded window's screens (size, insets, drag unit) take effect before their frames, and
    // its frame times replace the fixed one for their frames.
    void SetScript(InputScript script) {
        _screenSizes = std::move(script.screenSizes);
        _nextScreenSize = 0;
        _feed = ScriptFeed(std::move(script));
    }

    // Runs `frames` frames through the shared host loop; returns the number run.
    std::int64_t Run(std::int64_t frames);

    void CollectInput(std::int64_t frame, std::vector<PointerEvent>& events) override;
    float FrameTime(std::int64_t frame) override { return _feed.FrameTime(frame).value_or(_frameTime); }
    // The run stops after the frame whose click named nothing to press.
    bool EndFrame() override { return _feed.Problem().empty(); }
    // Which script line stopped the run, and why; empty when none did.
    const std::string& ScriptProblem() const { return _feed.Problem(); }

private:
    Engine& _engine;
    float _frameTime;
    ScriptFeed _feed;
    std::vector<ScriptedScreenSize> _screenSizes;
    std::size_t _nextScreenSize = 0;
};

}  // namespace engine
