/*
 * Derives real frame time and clamped progress from their inputs, keeping no state.
 */
#include "Extensions/TimeExtensions.h"

#include "engine/core/MathTypes.h"
#include "engine/core/Time.h"

namespace Extensions {

float TimeExtensions::RealDeltaTime() { return engine::Time::DeltaTime() > 0.0f ? engine::Time::UnscaledDeltaTime() : 0.0f; }

float TimeExtensions::Progress(float elapsed, float duration) {
    // Written as a negation so that a NaN duration also counts as over.
    if (!(duration > 0.0f)) return 1.0f;
    const float t = elapsed / duration;
    return t > 0.0f ? engine::Clamp01(t) : 0.0f;  // a NaN elapsed counts as the start
}

}  // namespace Extensions
