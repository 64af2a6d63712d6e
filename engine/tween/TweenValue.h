#pragma once
// The values a tween can carry, packed as up to four floats so that one record serves them all.
#include "engine/core/MathTypes.h"

namespace engine {

struct TweenValue {
    float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};

// Declared but left undefined, so a type without a specialisation can't be packed.
template <class T>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr int COMPONENTS = 1;
    static TweenValue Pack(float x) { return {{x, 0.0f, 0.0f, 0.0f}}; }
    static float Unpack(const TweenValue& p) { return p.v[0]; }
};
template <>
struct TweenValueTraits<Vec2> {
    static constexpr int COMPONENTS = 2;
    static TweenValue Pack(Vec2 x) { return {{x.x, x.y, 0.0f, 0.0f}}; }
    static Vec2 Unpack(const TweenValue& p) { return {p.v[0], p.v[1]}; }
};
template <>
struct TweenValueTraits<Vec3> {
    static constexpr int COMPONENTS = 3;
    static TweenValue Pack(Vec3 x) { return {{x.x, x.y, x.z, 0.0f}}; }
    static Vec3 Unpack(const TweenValue& p) { return {p.v[0], p.v[1], p.v[2]}; }
};
template <>
struct TweenValueTraits<ColorRGBA> {
    static constexpr int COMPONENTS = 4;
    static TweenValue Pack(ColorRGBA x) { return {{x.r, x.g, x.b, x.a}}; }
    static ColorRGBA Unpack(const TweenValue& p) { return {p.v[0], p.v[1], p.v[2], p.v[3]}; }
};

template <class T>
concept TweenableValue = requires {
    TweenValueTraits<T>::COMPONENTS;
};

}  // namespace engine
