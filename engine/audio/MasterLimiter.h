#pragma once
// The master bus's peak limiter: the sum of many voices may pass full scale, and a device cuts
// that off as a harsh crackle. The limiter lowers the gain of both channels together at the first
// sample that would pass CEILING, just enough to meet it, and lets the gain come back towards 1
// over about RELEASE_SECONDS. Below the ceiling the output is the input, sample for sample, with
// no delay.
//
// It does not look ahead (a lookahead limiter would ramp the gain down before the peak, but would
// make every sound late by its window and the mix no longer sample-exact); the gain's drop at a
// peak is heard as far less than the clipping it replaces. Runs on the audio thread: no locks, no
// allocation.
#include <cstddef>

namespace engine {

class MasterLimiter {
public:
    // Just under full scale, so that a device's conversion to integers never reaches its end.
    static constexpr float CEILING = 0.98f;
    static constexpr float RELEASE_SECONDS = 0.1f;  // back to 63% of the way to no limiting

    explicit MasterLimiter(int sampleRate);

    // Limits `frames` interleaved stereo frames in place.
    void Process(float* stereo, std::size_t frames);
    // The gain the last frame was given: 1 while nothing is limited.
    float Gain() const { return 1.0f - _reduction; }

private:
    static constexpr float RELEASED = 1e-6f;  // a reduction below this is none

    float _releaseKeep;       // the part of the reduction left after each frame
    float _reduction = 0.0f;  // 1 - the gain: 0 while nothing is limited
};

}  // namespace engine
