#include "engine/audio/MasterLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine {

MasterLimiter::MasterLimiter(int sampleRate)
    : _releaseKeep(std::exp(-1.0f / (RELEASE_SECONDS * static_cast<float>(std::max(sampleRate, 1))))) {}

void MasterLimiter::Process(float* stereo, std::size_t frames) {
    for (std::size_t frame = 0; frame < frames; ++frame) {
        float& left = stereo[2 * frame];
        float& right = stereo[2 * frame + 1];
        // Released first, then lowered if this frame needs it: the gain never lets a peak through.
        // The reduction decays rather than the gain rising: steps added to a gain near 1 would be
        // lost to rounding and leave it short of 1 for good.
        _reduction *= _releaseKeep;
        if (_reduction < RELEASED) _reduction = 0.0f;
        const float peak = std::max(std::fabs(left), std::fabs(right));
        float gain = Gain();
        if (peak * gain > CEILING) {
            gain = CEILING / peak;  // applied as it is: 1 - (1 - gain) would round past the ceiling
            _reduction = 1.0f - gain;
        }
        // Exactly the input while nothing is limited.
        if (_reduction > 0.0f) {
            left *= gain;
            right *= gain;
        }
    }
}

}  // namespace engine
