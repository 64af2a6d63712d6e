#include "engine/render/CameraNoise.h"

#include <cmath>

#include "engine/render/SmoothNoise.h"

namespace engine {
namespace {
// The finite test turns infinity into 0 as well as NaN.
float NonNegativeFinite(float value) { return std::isfinite(value) && value > 0.0f ? value : 0.0f; }
}  // namespace

void CameraNoise::SetAmplitudeGain(float value) { amplitudeGain = NonNegativeFinite(value); }
void CameraNoise::SetFrequencyGain(float value) { frequencyGain = NonNegativeFinite(value); }

Vec3 CameraNoise::OffsetAt(double seconds) const {
    if (amplitudeGain <= 0.0f) return {};
    // Wrapped so that a long run keeps float precision in the noise position.
    const auto phase = static_cast<float>(std::fmod(seconds * static_cast<double>(frequencyGain), 65536.0));
    // The second argument differs per axis so that the three don't move in step.
    return Vec3(SmoothNoise(phase, 1), SmoothNoise(phase, 2), SmoothNoise(phase, 3)) * amplitudeGain;
}

}  // namespace engine
