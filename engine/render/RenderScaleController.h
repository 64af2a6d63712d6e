#pragma once
// Chooses the share of the full resolution that the 3-D scene is drawn at, from the measured cost
// of each frame, so that a slow device holds its frame rate with a softer picture rather than
// dropping frames (the interface is drawn at full resolution whatever the scale).
//
// A frame that costs more than `slowerThan` times the target, on average, steps the scale down at
// once (after a short settle); one that costs less than `fasterThan` times the target steps it up
// after a longer wait. A step up that is followed soon by a step down doubles the wait before the
// next try, so that a device at its limit does not swing back and forth every few seconds.
//
// What "cost" means is the host's: a window measures the work of its frame (it paces itself), a
// browser page the interval between its animation frames (its work on the GPU is not seen
// otherwise). Plain arithmetic: no clock of its own, no GL.
namespace engine {

struct RenderScaleSettings {
    float targetSeconds = 1.0f / 60.0f;
    float slowerThan = 0.9f;  // share of the target above which the scale steps down
    float fasterThan = 0.6f;  // share of the target below which it may step up
    float minScale = 0.5f;
    float maxScale = 1.0f;
    float stepDown = 0.85f;      // factor of a step down; a step up divides by it
    float settleSeconds = 0.5f;  // after any change, before the next step down
    float upWaitSeconds = 2.0f;  // after any change, before a step up (doubled by a failed try)
    float maxUpWaitSeconds = 16.0f;
};

class RenderScaleController {
public:
    explicit RenderScaleController(RenderScaleSettings settings = {});

    // One frame's cost and the real time it took, in seconds. Returns the scale for the next one.
    float Measure(float costSeconds, float frameSeconds);
    float Scale() const { return _scale; }
    // Switched off, the scale stays at its maximum.
    void SetEnabled(bool enabled);

private:
    void Changed(bool up);

    RenderScaleSettings _settings;
    bool _enabled = true;
    float _scale;
    float _average = -1.0f;  // of the cost; below 0 before the first frame
    float _sinceChange = 0.0f;
    float _upWait;
    bool _lastChangeWasUp = false;
};

}  // namespace engine
