#pragma once
// A 4x4 matrix in OpenGL's column-major order, with what the scene drawing needs: an object's
// pose, the camera's view and a perspective projection.
//
// The scene is left-handed (x right, y up, z forward, as the content authors it); OpenGL's clip
// space looks down -z. The view matrix flips z, so that everything after it is OpenGL's usual
// right-handed eye space and the projection is the standard one.
#include <array>

#include "engine/core/MathTypes.h"

namespace engine::gl {

struct Matrix4 {
    std::array<float, 16> m{};  // m[column * 4 + row]

    static Matrix4 Identity();
    // Scale, then rotate, then move.
    static Matrix4 Pose(Vec3 position, Quat rotation, Vec3 scale);
    // World to eye space of a camera at `position` looking along `rotation`'s forward.
    static Matrix4 View(Vec3 position, Quat rotation);
    // Vertical field of view in degrees; depth mapped to -1..1 between the clip planes.
    static Matrix4 Perspective(float fieldOfViewDegrees, float aspect, float nearClip, float farClip);

    float At(int row, int column) const { return m[static_cast<std::size_t>(column * 4 + row)]; }
    Matrix4 operator*(const Matrix4& o) const;
    // The point after the full projective transform (divided by w).
    Vec3 TransformPoint(Vec3 p) const;
    const float* Data() const { return m.data(); }
};

}  // namespace engine::gl
