#pragma once
#include "engine/core/MathTypes.h"

namespace Extensions {

class VectorExtensions {
public:
    static engine::Vec3 Abs(engine::Vec3 v);
    static engine::Vec2 Abs(engine::Vec2 v);
    // A random unit vector whose three components all lie in 0..1.
    static engine::Vec3 RandomDirection();
};

}  // namespace Extensions
