#pragma once
// A value over time given by keys with tangents. Between two keys the curve is the cubic Hermite
// spline through their values with the leaving key's out-tangent and the arriving key's
// in-tangent; before the first key and after the last it holds that key's value.
#include <initializer_list>
#include <vector>

#include "engine/core/Keyframe.h"

namespace engine {

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time (keys of equal time keep their order).
    AnimationCurve(std::initializer_list<Keyframe> keys);

    // 0 for a curve without keys. A time that is not a number gives the first key's value.
    float Evaluate(float time) const;

    void AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return _keys; }
    std::size_t Length() const { return _keys.size(); }

private:
    std::vector<Keyframe> _keys;  // sorted by time
};

}  // namespace engine
