#pragma once
// Where each frame's time went, for the frame-time overlay: the fixed steps (physics), the rest of
// the engine's frame (the game's hooks and the systems), and the host's drawing after it, with
// the draw calls that drawing made. The engine measures its part in its frame, the host its own;
// a frame is filed when the next one begins, once the host has drawn it. The last HISTORY frames
// are kept in a ring of fixed size, so that nothing is allocated per frame and a panel can show
// averages steady enough to read. Measured with a steady clock (a test may give its own); the
// figures never reach the game, so a headless run stays the same run for the same input.
#include <array>
#include <chrono>
#include <functional>

namespace engine {

// Seconds, each part of one frame.
struct FrameTimes {
    float frame = 0.0f;    // the real time the frame covered, as its host gave it to the engine
    float physics = 0.0f;  // the fixed steps: their OnPhysicsStep hooks and the systems' steps
    float game = 0.0f;     // the rest of the engine's frame: starts, input, hooks, routines, systems, a scene load
    float drawing = 0.0f;  // the host's drawing as issued (the GPU's own time is not seen); 0 headless
};

struct FrameSample {
    FrameTimes times;
    int fixedSteps = 0;  // fixed steps the frame ran
    int drawCalls = 0;   // the host's draw calls for the frame; 0 headless
};

class FrameProfile {
public:
    static constexpr int HISTORY = 30;  // frames: half a second at 60 frames a second
    // A reading of a steady clock, from any origin.
    using Clock = std::function<std::chrono::nanoseconds()>;

    FrameProfile();
    void SetClock(Clock clock) { _clock = std::move(clock); }

    // Engine side, in the frame: from BeginFrame to EndFrame, the fixed steps between BeginPhysics
    // and EndPhysics. BeginFrame files the frame before.
    void BeginFrame(float realDelta);
    void BeginPhysics() { _physicsStart = _clock(); }
    void EndPhysics(int steps);
    void EndFrame();
    // Host side, after the engine's frame: its drawing of that frame.
    void BeginDrawing() { _drawingStart = _clock(); }
    void EndDrawing(int drawCalls);

    // Frames filed so far, at most HISTORY.
    int FramesHeld() const { return _held; }
    // The last frame filed; zeros before the first.
    FrameSample Latest() const;
    // The mean of the frames held; zeros when none.
    FrameTimes Average() const;
    // The frames held over the real time they covered; 0 when none.
    float FramesPerSecond() const;

private:
    static float Seconds(std::chrono::nanoseconds d) { return std::chrono::duration<float>(d).count(); }

    Clock _clock;
    std::array<FrameSample, HISTORY> _history{};
    int _next = 0;  // the slot the next filed frame takes
    int _held = 0;
    FrameSample _current;
    bool _inFrame = false;  // a frame has begun and is not filed yet
    std::chrono::nanoseconds _frameStart{0};
    std::chrono::nanoseconds _physicsStart{0};
    std::chrono::nanoseconds _drawingStart{0};
};

}  // namespace engine
