/*
 * Keeps the keys in time order and blends the two that surround the asked time. Insertion and
 * lookup both use upper_bound, so among keys of equal time the one added last starts the segment
 * that follows.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) {
    for (const Keyframe& key : keys) AddKey(key);
}

void AnimationCurve::AddKey(Keyframe key) {
    const auto at = std::upper_bound(_keys.begin(), _keys.end(), key.time, [](float time, const Keyframe& k) { return time < k.time; });
    _keys.insert(at, key);
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0f;
    // NaN compares false with everything: past this line upper_bound would give end(), and b would
    // be read beyond the keys.
    if (std::isnan(time) || time <= _keys.front().time) return _keys.front().value;
    if (time >= _keys.back().time) return _keys.back().value;

    // The first key later than `time`; the one before it is at or before `time`.
    const auto next = std::upper_bound(_keys.begin(), _keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    const float span = b.time - a.time;  // > 0: a.time <= time < b.time
    const float s = (time - a.time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time and s runs from 0 to 1, hence the span factor. Keys (0,
    // 0) and (2, 10) with zero tangents give 1.5625 at time 0.5.
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace engine
