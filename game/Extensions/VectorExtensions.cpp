/*
 * Takes absolute values component by component and makes random unit vectors.
 */
#include "Extensions/VectorExtensions.h"

#include <cmath>

#include "engine/core/Random.h"

namespace Extensions {

engine::Vec3 VectorExtensions::Abs(engine::Vec3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

engine::Vec2 VectorExtensions::Abs(engine::Vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

engine::Vec3 VectorExtensions::RandomDirection() {
    const float x = engine::Random::Range(0.0f, 1.0f);
    const float y = engine::Random::Range(0.0f, 1.0f);
    const float z = engine::Random::Range(0.0f, 1.0f);
    // Dividing by the length makes a unit vector: (0, 0.3, 0.4) has length 0.5 and becomes (0,
    // 0.6, 0.8).
    return engine::Vec3(x, y, z).Normalized();
}

}  // namespace Extensions
