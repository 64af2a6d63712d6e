#pragma once
// Conversions between the engine's math types and Bullet's, and pose comparisons with the
// tolerance the world follows transforms by.
#include <LinearMath/btTransform.h>

#include <cmath>

#include "engine/core/MathTypes.h"

namespace engine::internal {

constexpr float POSE_TOLERANCE = 1e-5f;  // a collider's place on its body changed when beyond this

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quat q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBt(Vec3 position, Quat rotation) { return btTransform(ToBt(rotation), ToBt(position)); }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > POSE_TOLERANCE * POSE_TOLERANCE) return false;
    return std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - POSE_TOLERANCE;
}

inline bool IsIdentity(const btTransform& t) { return SamePose(t, btTransform::getIdentity()); }

}  // namespace engine::internal
