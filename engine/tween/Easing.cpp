/*
 * Computes each easing curve directly from the played fraction, with no state and no clamping of
 * the input.
 */
#include "engine/tween/Easing.h"

#include <cmath>

#include "engine/core/MathTypes.h"

namespace engine {

namespace {
constexpr float BACK_OVERSHOOT = 1.70158f;  // the customary 10 % overshoot of the back curves
}

float Easing::Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // The halves meet at 0.5, where both give 0.5; 0.25 gives 0.125 and 0.75 gives 0.875.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            const float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine: return 1.0f - std::cos(t * PI * 0.5f);
        case Ease::OutSine: return std::sin(t * PI * 0.5f);
        case Ease::InOutSine: return 0.5f * (1.0f - std::cos(t * PI));
        // Negative early on: at 0.5 it is 0.25 * (1.35079 - 1.70158), about -0.088.
        case Ease::InBack: return t * t * ((BACK_OVERSHOOT + 1.0f) * t - BACK_OVERSHOOT);
        case Ease::OutBack: {
            // Runs from -1 to 0, which makes this curve InBack mirrored: 1 - InBack(1 - t).
            const float u = t - 1.0f;
            return 1.0f + u * u * ((BACK_OVERSHOOT + 1.0f) * u + BACK_OVERSHOOT);
        }
    }
    // Reached only for a value that is no enumerator, which is then treated as linear.
    return t;
}

}  // namespace engine
