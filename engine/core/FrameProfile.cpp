/*
 * Times the parts of a frame with one clock, keeps finished frames in a ring and derives the
 * averages from it. A frame runs BeginFrame, the physics pair, EndFrame, then the drawing pair.
 * EndFrame subtracts the physics time from the whole, so EndPhysics has to come first.
 */
#include "engine/core/FrameProfile.h"

namespace engine {

FrameProfile::FrameProfile()
    : _clock([] { return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()); }) {}

void FrameProfile::BeginFrame(float realDelta) {
    if (_inFrame) {
        _history[static_cast<std::size_t>(_next)] = _current;
        _next = (_next + 1) % HISTORY;
        if (_held < HISTORY) ++_held;
    }
    _current = FrameSample{};
    _current.times.frame = realDelta;
    _inFrame = true;
    _frameStart = _clock();
}

void FrameProfile::EndPhysics(int steps) {
    _current.times.physics = Seconds(_clock() - _physicsStart);
    _current.fixedSteps = steps;
}

void FrameProfile::EndFrame() { _current.times.game = Seconds(_clock() - _frameStart) - _current.times.physics; }

void FrameProfile::EndDrawing(int drawCalls) {
    _current.times.drawing = Seconds(_clock() - _drawingStart);
    _current.drawCalls = drawCalls;
}

FrameSample FrameProfile::Latest() const {
    if (_held == 0) return {};
    // Adding HISTORY keeps the index from going negative: with _next at 0 the newest frame is in
    // slot 29.
    return _history[static_cast<std::size_t>((_next + HISTORY - 1) % HISTORY)];
}

FrameTimes FrameProfile::Average() const {
    FrameTimes sum;
    if (_held == 0) return sum;
    // Slots fill from 0, so the first _held are the valid ones even before the ring is full.
    for (int i = 0; i < _held; ++i) {
        const FrameTimes& t = _history[static_cast<std::size_t>(i)].times;
        sum.frame += t.frame;
        sum.physics += t.physics;
        sum.game += t.game;
        sum.drawing += t.drawing;
    }
    const float n = static_cast<float>(_held);
    return {sum.frame / n, sum.physics / n, sum.game / n, sum.drawing / n};
}

float FrameProfile::FramesPerSecond() const {
    // Inverts the mean time instead of averaging rates: frames of 0.01 and 0.03 seconds give 50.
    const float frame = Average().frame;
    return frame > 0.0f ? 1.0f / frame : 0.0f;
}

}  // namespace engine
