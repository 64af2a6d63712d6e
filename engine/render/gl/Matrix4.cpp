/*
 * Builds the matrices that carry a point from object to world, eye and clip space, and multiplies
 * and applies them. Points are column vectors, so a combined transform reads right to left:
 * projection * view * pose.
 */
#include "engine/render/gl/Matrix4.h"

#include <cmath>

namespace engine::gl {

namespace {
float& Cell(Matrix4& a, int row, int column) { return a.m[static_cast<std::size_t>(column * 4 + row)]; }
}  // namespace

Matrix4 Matrix4::Identity() {
    Matrix4 r;
    for (int i = 0; i < 4; ++i) Cell(r, i, i) = 1.0f;
    return r;
}

Matrix4 Matrix4::Pose(Vec3 position, Quat rotation, Vec3 scale) {
    // The rotated axes, each scaled, are the first three columns.
    const Vec3 axes[3] = {rotation * Vec3(scale.x, 0, 0), rotation * Vec3(0, scale.y, 0), rotation * Vec3(0, 0, scale.z)};
    Matrix4 r = Identity();
    for (int c = 0; c < 3; ++c) {
        Cell(r, 0, c) = axes[c].x;
        Cell(r, 1, c) = axes[c].y;
        Cell(r, 2, c) = axes[c].z;
    }
    Cell(r, 0, 3) = position.x;
    Cell(r, 1, 3) = position.y;
    Cell(r, 2, 3) = position.z;
    return r;
}

Matrix4 Matrix4::View(Vec3 position, Quat rotation) {
    // The inverse of the camera's pose, then z flipped into OpenGL's eye space.
    const Quat inverse = rotation.Inverse();
    const Vec3 axes[3] = {inverse * Vec3::Right(), inverse * Vec3::Up(), inverse * Vec3::Forward()};
    // Row 2 is negated for the axes and the translation alike. For an unrotated camera at z = -5,
    // the world origin gets moved.z = 5 and so eye z = -5, in front of an OpenGL eye.
    const Vec3 moved = inverse * (-position);
    Matrix4 r = Identity();
    for (int c = 0; c < 3; ++c) {
        Cell(r, 0, c) = axes[c].x;
        Cell(r, 1, c) = axes[c].y;
        Cell(r, 2, c) = -axes[c].z;
    }
    Cell(r, 0, 3) = moved.x;
    Cell(r, 1, 3) = moved.y;
    Cell(r, 2, 3) = -moved.z;
    return r;
}

Matrix4 Matrix4::Perspective(float fieldOfViewDegrees, float aspect, float nearClip, float farClip) {
    // The scale that puts the edge of the view at 1: for 90 degrees, tan(45) = 1 and f = 1.
    const float f = 1.0f / std::tan(fieldOfViewDegrees * DEG_TO_RAD * 0.5f);
    Matrix4 r;
    Cell(r, 0, 0) = f / aspect;
    Cell(r, 1, 1) = f;
    // With near 1 and far 3 these two cells are -2 and -3: eye z = -1 gives (2 - 3) / 1 = -1, and
    // eye z = -3 gives (6 - 3) / 3 = 1. The planes must differ.
    Cell(r, 2, 2) = (farClip + nearClip) / (nearClip - farClip);
    Cell(r, 2, 3) = 2.0f * farClip * nearClip / (nearClip - farClip);
    // Makes w equal to -z, the distance ahead of the eye; cell (3, 3) stays 0, so this matrix does
    // not start from Identity.
    Cell(r, 3, 2) = -1.0f;
    return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
    Matrix4 r;
    for (int row = 0; row < 4; ++row) {
        for (int c = 0; c < 4; ++c) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += At(row, k) * o.At(k, c);
            Cell(r, row, c) = sum;
        }
    }
    return r;
}

Vec3 Matrix4::TransformPoint(Vec3 p) const {
    const float v[4] = {p.x, p.y, p.z, 1.0f};
    float out[4] = {};
    for (int row = 0; row < 4; ++row) {
        for (int k = 0; k < 4; ++k) out[row] += At(row, k) * v[k];
    }
    // A w of 0 has no finite point; dividing by 1 instead returns the undivided coordinates.
    const float w = out[3] != 0.0f ? out[3] : 1.0f;
    return {out[0] / w, out[1] / w, out[2] / w};
}

}  // namespace engine::gl
