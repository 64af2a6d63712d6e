/*
 * Provides plain value types for vectors, rotations and colours, plus the scalar helpers and
 * constants they share. Arithmetic returns new values; only the compound assignments change their
 * operand. Equality is tolerant throughout, so it is not transitive and does not suit hashing or
 * exact change detection. Rotations act on vectors through the product in Quat, which assumes unit
 * length and does not check it.
 */
#pragma once
// Small value types shared by the engine and the game. Floats throughout, as the content stores them.
#include <cmath>
#include <iosfwd>  // printing needs <ostream>: only who prints includes it

namespace engine {

// A quaternion this short normalizes to the identity instead.
inline constexpr float NORMALIZE_EPSILON = 0.00001f;   // lengths at or below this normalize to zero
// Being a squared value, it corresponds to a distance of 0.00001.
inline constexpr float EQUALITY_SQR_EPSILON = 1e-10f;  // squared difference below this counts as equal
inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float DEG_TO_RAD = PI / 180.0f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;

// The lower bound is tested first, so min must not exceed max: Clamp(5, 10, 0) gives 10. NaN fails
// both comparisons and passes through.
float Clamp(float value, float min, float max);
float Clamp01(float value);
int Clamp(int value, int min, int max);
float Lerp(float a, float b, float t);  // t clamped to 0..1
// Values of t outside 0..1 extrapolate: LerpUnclamped(0, 10, 1.5) gives 15.
float LerpUnclamped(float a, float b, float t);
// Undoes Lerp, with the result clamped to 0..1: InverseLerp(10, 20, 12.5) gives 0.25. It also
// works when a is greater than b.
float InverseLerp(float a, float b, float value);
// Expects maxDelta to be zero or more; a negative one moves away from the target.
float MoveTowards(float current, float target, float maxDelta);

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float xValue, float yValue) : x(xValue), y(yValue) {}

    static constexpr Vec2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 One() { return {1.0f, 1.0f}; }

    float Magnitude() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root, so compare it with a squared limit: (3, 4) gives 25 where Magnitude
    // gives 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    Vec2 Normalized() const;
    static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Magnitude(); }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t);

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // Zero is not checked and yields infinities or NaN, which is why Normalized tests the length
    // before dividing.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // The tolerance is absolute. For coordinates near 1000 neighbouring floats are about 0.00006
    // apart, so there the comparison is in effect exact.
    bool operator==(Vec2 o) const { return (*this - o).SqrMagnitude() < EQUALITY_SQR_EPSILON; }
};
inline constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    // Through this a Vec2 can be added to a Vec3 and leaves its z unchanged. The way back is
    // explicit, through XY().
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit, as the game mixes the two

    static constexpr Vec3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 One() { return {1.0f, 1.0f, 1.0f}; }
    // The axes are x right, y up and z forward; LookRotation and Euler depend on this choice.
    static constexpr Vec3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 Back() { return {0.0f, 0.0f, -1.0f}; }

    float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    Vec3 Normalized() const;
    constexpr Vec2 XY() const { return {x, y}; }
    static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The order of the operands sets the sign: Cross(Up(), Forward()) is Right(), and swapped it
    // is Left(). Parallel inputs give zero, which LookRotation tests for.
    static Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Magnitude(); }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t);  // t clamped to 0..1
    // Multiplies component by component, unlike Dot and Cross.
    static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Shortens the vector but keeps its direction: (0, 6, 8) limited to 5 becomes (0, 3, 4).
    // Shorter vectors come back unchanged.
    static Vec3 ClampMagnitude(Vec3 v, float maxLength);
    static Vec3 Reflect(Vec3 direction, Vec3 normal);

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    bool operator==(Vec3 o) const { return (*this - o).SqrMagnitude() < EQUALITY_SQR_EPSILON; }
};
inline constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

// A rotation as a unit quaternion.
struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // Starts at 1 so that a default Quat is the identity; four zeros would not be a rotation.
    float w = 1.0f;

    constexpr Quat() = default;
    constexpr Quat(float xValue, float yValue, float zValue, float wValue) : x(xValue), y(yValue), z(zValue), w(wValue) {}

    static constexpr Quat Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Euler angles in degrees, applied z, then x, then y (roll, pitch, yaw), as content authors expect.
    static Quat Euler(float xDegrees, float yDegrees, float zDegrees);
    static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The axis may have any length, and a zero axis gives the identity. Turning 90 degrees about
    // Up() takes Forward() to Right().
    static Quat AngleAxis(float degrees, Vec3 axis);
    // Rotation whose forward (+z) looks along `forward` with `up` as close to up as possible.
    static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());
    // Turns at an even rate along the shorter arc, with t clamped to 0..1.
    static Quat Slerp(Quat a, Quat b, float t);
    static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Angle(Quat a, Quat b);  // degrees

    Vec3 EulerAngles() const;  // degrees, each in 0..360
    // Negating the vector part inverts only a unit quaternion, as nothing is divided by the length
    // here.
    Quat Inverse() const { return {-x, -y, -z, w}; }
    // Inline, as the other small operations: world poses run through these for every object
    // in every step.
    Quat Normalized() const {
        const float length = std::sqrt(x * x + y * y + z * z + w * w);
        // Dividing by a length near zero would give NaN or noise, so callers get a valid rotation
        // instead.
        if (length <= NORMALIZE_EPSILON) return Identity();
        return {x / length, y / length, z / length, w / length};
    }

    // The right operand is applied first: in a * b, b turns the vector and then a does. The order
    // matters, so a parent's rotation goes on the left of its child's.
    Quat operator*(Quat o) const {
        return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w,
                w * o.w - x * o.x - y * o.y - z * o.z};
    }
    // Gives the same result as q * v * q.Inverse() with two cross products instead of two
    // quaternion products. A quaternion that is not of unit length would distort the vector as
    // well as turn it.
    Vec3 operator*(Vec3 v) const {
        const Vec3 u{x, y, z};
        const Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    // Rotations are equal when they turn every vector the same way (q and -q included).
    bool operator==(Quat o) const { return std::fabs(Dot(*this, o)) > 1.0f - 1e-6f; }
};

// Channels are not clamped, so arithmetic on them may leave 0..1. The default is opaque black.
struct ColorRGBA {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr ColorRGBA() = default;
    constexpr ColorRGBA(float red, float green, float blue, float alpha = 1.0f) : r(red), g(green), b(blue), a(alpha) {}

    static constexpr ColorRGBA White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr ColorRGBA Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Transparent black, unlike the default colour, whose alpha is 1.
    static constexpr ColorRGBA Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr ColorRGBA Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr ColorRGBA Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    // Alpha blends like the other channels: halfway from Red() to Clear() is (0.5, 0, 0, 0.5).
    static ColorRGBA Lerp(ColorRGBA a, ColorRGBA b, float t);  // t clamped to 0..1
    // Returns a copy; the colour it is called on keeps its alpha.
    ColorRGBA WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    bool operator==(ColorRGBA o) const;
};

std::ostream& operator<<(std::ostream& out, Vec2 v);
std::ostream& operator<<(std::ostream& out, Vec3 v);
std::ostream& operator<<(std::ostream& out, Quat q);
std::ostream& operator<<(std::ostream& out, ColorRGBA c);

}  // namespace engine
