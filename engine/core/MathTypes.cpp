/*
 * Implements the scalar, vector, quaternion and colour operations that are too long to sit inline
 * in the header. The vector, colour and rotation blends clamp t first, as Lerp does. Normalizing a
 * tiny vector gives exact zero, and AngleAxis and LookRotation test for that to fall back on a
 * usable rotation. Euler and EulerAngles rely on the same order of axes, so a change to one needs
 * the matching change to the other.
 */
#include "engine/core/MathTypes.h"

#include <algorithm>
#include <ostream>

namespace engine {

float Clamp(float value, float min, float max) { return value < min ? min : (value > max ? max : value); }
float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }
int Clamp(int value, int min, int max) { return value < min ? min : (value > max ? max : value); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float Lerp(float a, float b, float t) { return LerpUnclamped(a, b, Clamp01(t)); }
// Equal ends would divide by zero, so they give 0.
float InverseLerp(float a, float b, float value) { return a == b ? 0.0f : Clamp01((value - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot: with a step of 3 towards 10, 0 becomes 3 and
    // 9 becomes 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec2 Vec2::Normalized() const {
    const float length = Magnitude();
    return length > NORMALIZE_EPSILON ? *this / length : Zero();
}
Vec2 Vec2::Lerp(Vec2 a, Vec2 b, float t) {
    t = Clamp01(t);
    return a + (b - a) * t;
}

Vec3 Vec3::Normalized() const {
    const float length = Magnitude();
    return length > NORMALIZE_EPSILON ? *this / length : Zero();
}
Vec3 Vec3::Lerp(Vec3 a, Vec3 b, float t) {
    t = Clamp01(t);
    return a + (b - a) * t;
}
Vec3 Vec3::ClampMagnitude(Vec3 v, float maxLength) {
    const float sqr = v.SqrMagnitude();
    // Comparing squares spares short vectors the square root, and a zero vector returns here
    // before the division.
    if (sqr <= maxLength * maxLength) return v;
    return v / std::sqrt(sqr) * maxLength;
}
// Reverses the part along the normal, which must have unit length: (1, -1, 0) off (0, 1, 0) has
// dot -1 and becomes (1, 1, 0).
Vec3 Vec3::Reflect(Vec3 direction, Vec3 normal) { return direction - normal * (2.0f * Dot(direction, normal)); }

Quat Quat::Euler(float xDegrees, float yDegrees, float zDegrees) {
    // q = qy * qx * qz: roll about z first, then pitch about x, then yaw about y.
    const Quat qx = AngleAxis(xDegrees, Vec3::Right());
    const Quat qy = AngleAxis(yDegrees, Vec3::Up());
    const Quat qz = AngleAxis(zDegrees, Vec3::Forward());
    return (qy * qx * qz).Normalized();
}

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
    const Vec3 n = axis.Normalized();
    if (n.SqrMagnitude() == 0.0f) return Identity();
    // A quaternion stores half the angle: 90 degrees about y gives y and w of about 0.707 each.
    const float half = degrees * DEG_TO_RAD * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // A zero `up` also ends here, since its cross product is zero too.
    if (r.SqrMagnitude() == 0.0f) {
        // Looking straight along `up`: any right vector perpendicular to forward will do.
        r = Vec3::Cross(std::fabs(f.x) < 0.9f ? Vec3::Right() : Vec3::Forward(), f).Normalized();
        // The second cross product brings r back to the seed axis, made perpendicular to f: for f
        // = (0, 1, 0) the first gives (0, 0, 1) and this one (1, 0, 0).
        r = Vec3::Cross(r, f).Normalized() * -1.0f;
    }
    const Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix with columns r, u, f turned into a quaternion.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quat q;
    // In each branch s is four times one component of the result, and the rest are divided by it.
    // The tests choose a component that is well away from zero: w for a positive trace, otherwise
    // the one with the largest diagonal entry.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    float d = Dot(a, b);
    // q and -q are the same rotation, so flipping b makes the blend take the shorter way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(theta) approaches zero and the division below would lose
    // precision, so blend linearly and restore unit length.
    if (d > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}.Normalized();
    }
    const float theta = std::acos(d);
    const float sa = std::sin((1.0f - t) * theta) / std::sin(theta);
    const float sb = std::sin(t * theta) / std::sin(theta);
    return {a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb};
}

float Quat::Angle(Quat a, Quat b) {
    // The absolute value makes q and -q count as equal, which limits the result to 0..180.
    // Rounding can push the dot product just above 1, where acos gives NaN.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * RAD_TO_DEG;
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    const float sinX = Clamp(2.0f * (w * x - y * z), -1.0f, 1.0f);
    float ex, ey, ez;
    // With pitch at 90 or -90 degrees, yaw and roll turn about the same axis and cannot be told
    // apart, so roll becomes 0 and yaw carries the combined turn.
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(PI / 2.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
        ez = 0.0f;
    } else {
        ex = std::asin(sinX);
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    auto wrap = [](float radians) {
        float d = radians * RAD_TO_DEG;
        d = std::fmod(d, 360.0f);
        // fmod keeps the sign of its input, so -90 arrives here and becomes 270.
        if (d < 0.0f) d += 360.0f;
        // A tiny negative angle from rounding would otherwise read as almost a full turn instead
        // of 0.
        return d >= 359.9999f ? 0.0f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

ColorRGBA ColorRGBA::Lerp(ColorRGBA a, ColorRGBA b, float t) {
    t = Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool ColorRGBA::operator==(ColorRGBA o) const {
    // Alpha counts like the colour channels, so two colours that differ only in opacity are
    // unequal.
    const float dr = r - o.r, dg = g - o.g, db = b - o.b, da = a - o.a;
    return dr * dr + dg * dg + db * db + da * da < EQUALITY_SQR_EPSILON;
}

std::ostream& operator<<(std::ostream& out, Vec2 v) { return out << '(' << v.x << ", " << v.y << ')'; }
std::ostream& operator<<(std::ostream& out, Vec3 v) { return out << '(' << v.x << ", " << v.y << ", " << v.z << ')'; }
std::ostream& operator<<(std::ostream& out, Quat q) { return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')'; }
std::ostream& operator<<(std::ostream& out, ColorRGBA c) {
    // Channels print as the stored floats: opaque red reads RGBA(1, 0, 0, 1).
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace engine
